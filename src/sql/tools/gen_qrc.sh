#!/bin/sh
# Writes sql.qrc with every script of scripts/.
cd "$(dirname "$0")/.." || exit 1
{
  echo '<!DOCTYPE RCC><RCC version="1.0">'
  echo '<qresource prefix="/sql">'
  for f in $(ls scripts/*.sql | sort); do
    echo "  <file alias=\"$(basename "$f")\">$f</file>"
  done
  echo '</qresource>'
  echo '</RCC>'
} > sql.qrc
