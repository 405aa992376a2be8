# Cross-compiling the Windows player on Linux with MinGW-w64 (posix threads, so
# that GoogleTest's std::mutex is available).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VELBO_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VELBO_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELBO_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${VELBO_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VELBO_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Windows test programs run through Wine; scripts/wine-env.sh prepares the prefix.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
