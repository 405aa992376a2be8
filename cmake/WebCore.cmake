# The web page's core, velbo-core.wasm, built for the tools that make pages
# (velbo-pack web) from this same source tree with the WebAssembly toolchain,
# as the `web` preset builds it; and the page's files and the core made into
# C++ arrays that those tools carry.
include(ExternalProject)

# The native tools of a cross build (cmake/HostTools.cmake) take the core
# that build made, VELBO_WEB_CORE_WASM, rather than building their own.
if(VELBO_WEB_CORE_WASM)
  set(VELBO_WEB_CORE ${VELBO_WEB_CORE_WASM})
  set(velbo_web_core_target)
else()
  set(VELBO_WEB_CORE_DIR ${CMAKE_BINARY_DIR}/web-core)
  set(VELBO_WEB_CORE ${VELBO_WEB_CORE_DIR}/webcore/velbo-core.wasm)

  ExternalProject_Add(velbo_web_core
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${VELBO_WEB_CORE_DIR}
    CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/wasm32-wasi.cmake
               -DCMAKE_BUILD_TYPE=MinSizeRel -DVELBO_TESTS=OFF
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target velbo-core
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${VELBO_WEB_CORE}
    INSTALL_COMMAND ""
    USES_TERMINAL_BUILD ON)
  set(velbo_web_core_target velbo_web_core)
endif()

# velbo_web_assets(<output .cpp>)
# Writes the page's template, style and script (web/) and the core as the
# arrays tools/web_assets.h declares.
function(velbo_web_assets output)
  set(web ${PROJECT_SOURCE_DIR}/web)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DOUT=${output} -DHTML=${web}/page.html -DCSS=${web}/page.css
            -DJS=${web}/page.js -DWASM=${VELBO_WEB_CORE}
            -P ${PROJECT_SOURCE_DIR}/cmake/embed_web_assets.cmake
    DEPENDS ${web}/page.html ${web}/page.css ${web}/page.js ${VELBO_WEB_CORE} ${velbo_web_core_target}
            ${PROJECT_SOURCE_DIR}/cmake/embed_web_assets.cmake
    COMMENT "Carrying the web page and its core"
    VERBATIM)
endfunction()
