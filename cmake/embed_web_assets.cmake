# Run with cmake -P: -DOUT=<.cpp> -DHTML=<page.html> -DCSS=<page.css>
# -DJS=<page.js> -DWASM=<velbo-core.wasm>
# Writes the four files as the byte arrays of tools/web_assets.h.
set(FILES ${HTML} ${CSS} ${JS} ${WASM})
set(names kWebPageHtml kWebPageCss kWebPageJs kWebCore)
set(text "// Made by cmake/embed_web_assets.cmake from web/ and the core: do not edit.\n#include \"tools/web_assets.h\"\n\n")
foreach(file name IN ZIP_LISTS FILES names)
  file(READ ${file} hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){24})" "\\1\n  " bytes "${bytes}")
  string(APPEND text "static const std::uint8_t ${name}Bytes[] = {\n  ${bytes}0};\n")
  string(APPEND text "const WebAsset ${name}{${name}Bytes, ${size}};\n\n")
endforeach()
file(WRITE ${OUT}.new "${text}")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
