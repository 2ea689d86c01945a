-- Archive step 6 to 7: version only (the archive has no exam slots any more).


INSERT INTO `info` (`KeyValue`, `Memo1`) VALUES ('DatenVersionAblage', '7')
  ON DUPLICATE KEY UPDATE `Memo1` = '7';
