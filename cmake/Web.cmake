# SPDX-License-Identifier: MIT
# The WebAssembly build (emscripten, through scripts/web.sh): the programs
# run under node and reach the real file system there.
#
# Exceptions are the core's way of reporting a failed allocation, so they
# are on at compile and link time. The byte loops use the 128-bit vector
# instructions that node and every current browser run.
add_compile_options(-fexceptions -msimd128)
add_link_options(
  -fexceptions
  # Memory grows on demand up to 2 GiB; an allocation beyond it fails as
  # malloc does elsewhere, and never aborts. Not to the 4 GiB wasm32 could
  # address: Debian's emscripten (3.1.6) hands buffer addresses to the file
  # system's reads and writes (fd_read, fd_write) as signed 32-bit numbers,
  # so a buffer above 2 GiB could be neither read nor written.
  -sALLOW_MEMORY_GROWTH=1 -sMAXIMUM_MEMORY=2GB -sABORTING_MALLOC=0)
set(CMAKE_EXECUTABLE_SUFFIX .js)

# A program that runs under node (vorn-cli, the tests): the machine's own
# files, the module compiled before main runs (no fetch of a file: URL), and
# an exit status that is the program's. The page has settings of its own.
function(helt_node_program target)
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=node -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1)
endfunction()

# Programs built here (tests, the comparison with the Linux build) run under
# node; emcmake names a node option that current versions no longer take.
find_program(HELT_NODE node REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(CMAKE_CROSSCOMPILING_EMULATOR ${HELT_NODE})
