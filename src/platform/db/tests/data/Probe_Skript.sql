-- Probe mit Byte-Order-Mark
SELECT 'Grüße';
