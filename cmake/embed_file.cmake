# Writes the bytes of a file as the initialiser of a C++ byte array
# ("0x12, 0x34, ..."), so that a program can carry the file inside it.
#   cmake -DIN=hu.mo -DOUT=messages_hu_mo.inc -P cmake/embed_file.cmake
file(READ "${IN}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1, " bytes "${hex}")
string(REGEX REPLACE "((0x.., ){16})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUT}.new" "// The bytes of ${IN}, written by cmake/embed_file.cmake.\n${bytes}\n")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
