-- Archive step 9 to 10: version only.


INSERT INTO `info` (`KeyValue`, `Memo1`) VALUES ('DatenVersionAblage', '10')
  ON DUPLICATE KEY UPDATE `Memo1` = '10';
