# velbo_carry_bare_player(<target> [<rc file to include> [<files it reads>...]])
# Puts the bare player, velbo.exe, into the resources of <target> (RCDATA
# IDR_BARE_PLAYER, resources/bare_player_id.h), with the target's own
# resource script when one is named, so that a program that makes players is
# enough alone. The target is built again when the player changes.
function(velbo_carry_bare_player target)
  set(player ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/velbo.exe)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}-bare-player.rc)
  set(content "#include \"resources/bare_player_id.h\"\n")
  set(depends ${player})
  if(ARGC GREATER 1)
    string(APPEND content "#include \"${ARGV1}\"\n")
    # The resource compiler's includes are not tracked: name them.
    list(APPEND depends ${ARGN})
  endif()
  string(APPEND content "IDR_BARE_PLAYER RCDATA \"${player}\"\n")
  file(GENERATE OUTPUT ${rc} CONTENT "${content}")
  target_sources(${target} PRIVATE ${rc})
  set_source_files_properties(${rc} TARGET_DIRECTORY ${target} PROPERTIES OBJECT_DEPENDS "${depends}")
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/resources)
  add_dependencies(${target} velbo)
endfunction()
