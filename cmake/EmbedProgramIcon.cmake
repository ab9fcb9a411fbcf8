# cmake -DICON_FOLDER=<hicolor folder> -DOUTPUT=<file.cpp> -P EmbedProgramIcon.cmake
# Writes the C++ source of ProgramIconImages (src/conversion/program_icon.h) from the PNG files
# <size>x<size>/apps/vantrel.png of the hicolor folder, so that the pictures are kept once, as
# files, and the program still holds its icon.
set(sizes 16 32 48 64 128 256)
set(text "// Generated at build time by cmake/EmbedProgramIcon.cmake from resources/icons.\n")
string(APPEND text "#include \"conversion/program_icon.h\"\n\nnamespace vantrel {\n\nnamespace {\n\n")
set(table "")
# Sixteen bytes a line (CMake's expressions have no counted repeats).
string(REPEAT "0x[0-9a-f][0-9a-f]," 16 line)
foreach(size IN LISTS sizes)
  file(READ "${ICON_FOLDER}/${size}x${size}/apps/vantrel.png" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(${line})" "\\1\n    " bytes "${bytes}")
  string(REGEX REPLACE "\n    $" "" bytes "${bytes}")
  string(APPEND text "const uint8_t kIcon${size}[] = {\n    ${bytes}\n};\n\n")
  string(APPEND table "    {${size}, kIcon${size}},\n")
endforeach()
string(APPEND text "const TProgramIconImage kImages[] = {\n${table}};\n\n}  // namespace\n\n")
string(APPEND text "std::span<const TProgramIconImage> ProgramIconImages() { return kImages; }\n\n")
string(APPEND text "}  // namespace vantrel\n")
file(WRITE "${OUTPUT}" "${text}")
