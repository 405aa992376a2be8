# cmake -DIN=text.txt -DOUT=out.txt -P windows_text.cmake
# Copies a UTF-8 text with LF line ends as Windows tools read it best: a byte
# order mark first, CR LF line ends.
file(READ ${IN} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
string(ASCII 239 187 191 bom)
file(WRITE ${OUT} "${bom}${text}")
