-- Archive step 7 to 8: long texts.

ALTER TABLE `info`
  MODIFY `Memo1` text DEFAULT NULL,
  MODIFY `Memo2` text DEFAULT NULL,
  MODIFY `Memo3` text DEFAULT NULL;

INSERT INTO `info` (`KeyValue`, `Memo1`) VALUES ('DatenVersionAblage', '8')
  ON DUPLICATE KEY UPDATE `Memo1` = '8';
