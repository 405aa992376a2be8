# A cross build needs the native packing tools to put quizzes into players at
# build time. Build them from this same source tree with the host compilers.
include(ExternalProject)

set(VELBO_HOST_BINARY_DIR ${CMAKE_BINARY_DIR}/host-tools)
set(VELBO_PACK_BLOCKS ${VELBO_HOST_BINARY_DIR}/tools/velbo-pack-blocks)
set(VELBO_PACK ${VELBO_HOST_BINARY_DIR}/tools/velbo-pack)

ExternalProject_Add(velbo_host_tools
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${VELBO_HOST_BINARY_DIR}
  CMAKE_ARGS -DVELBO_HOST_TOOLS_ONLY=ON -DVELBO_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
             -DVELBO_WEB_CORE_WASM=${CMAKE_BINARY_DIR}/web-core/webcore/velbo-core.wasm
  DEPENDS velbo_web_core  # tools/ builds the core (cmake/WebCore.cmake) for velbo-pack web
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target velbo-pack-blocks velbo-pack
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${VELBO_PACK_BLOCKS} ${VELBO_PACK}
  INSTALL_COMMAND ""
  USES_TERMINAL_BUILD ON)

# velbo_pack_blocks(<quiz source> <output prefix> [PLAIN] [CORRUPT]
#                   [PICTURE_FOLDER <dir>] [DEPENDS <files>...])
# Writes <prefix>.package (the package block), <prefix>.codes (the codes
# block) and <prefix>.rc, the resource-script lines of the quiz's pictures and clips, each written
# beside them as <prefix>.<id> the way the player holds it (answer pictures
# nibble-swapped): the resources velbo-pack would put into the player. Relative picture
# paths are found beside the quiz source, or in PICTURE_FOLDER; DEPENDS names
# pictures that the build makes. The tool's depfile lists the pictures it
# read, so that changing one packs the quiz again.
function(velbo_pack_blocks source prefix)
  cmake_parse_arguments(ARG "PLAIN;CORRUPT" "PICTURE_FOLDER" "DEPENDS" ${ARGN})
  set(extra)
  if(ARG_PLAIN)
    list(APPEND extra --plain)
  endif()
  if(ARG_CORRUPT)
    list(APPEND extra --corrupt)
  endif()
  if(ARG_PICTURE_FOLDER)
    list(APPEND extra --picture-folder ${ARG_PICTURE_FOLDER})
  endif()
  add_custom_command(
    OUTPUT ${prefix}.package ${prefix}.codes ${prefix}.rc
    COMMAND ${VELBO_PACK_BLOCKS} ${source} ${prefix} ${extra}
    DEPENDS ${source} velbo_host_tools ${ARG_DEPENDS}
    DEPFILE ${prefix}.d
    COMMENT "Packing ${source}")
endfunction()

# velbo_pack_example(<name> <quiz source>)
# Packs a quiz into a copy of the bare player with velbo-pack, as an author
# does: bin/<name>.exe, remade when the source or a file of its folder changes;
# and makes its web page, bin/<name>.html.
function(velbo_pack_example name source)
  get_filename_component(folder ${source} DIRECTORY)
  file(GLOB files CONFIGURE_DEPENDS ${folder}/*)
  set(out ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name}.exe)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${VELBO_PACK} ${source} -o ${out} --player $<TARGET_FILE:velbo>
    DEPENDS ${files} velbo velbo_host_tools
    COMMENT "Packing ${source} into ${name}.exe")
  set(page ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name}.html)
  add_custom_command(
    OUTPUT ${page}
    COMMAND ${VELBO_PACK} web ${source} -o ${page}
    DEPENDS ${files} velbo_host_tools ${VELBO_PACK}
    COMMENT "Making the web page of ${source}")
  add_custom_target(${name} ALL DEPENDS ${out} ${page})
endfunction()
