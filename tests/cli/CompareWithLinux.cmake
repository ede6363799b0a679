# SPDX-License-Identifier: MIT
# Run with cmake -P: runs the demo and a metrics run with CSV and PNG output
# with the Windows vorn-cli (PROGRAM, under EMULATOR) and the Linux one
# (NATIVE), each in a folder of its own under WORKDIR, and fails unless every
# file written, and standard output, is the same byte for byte.
set(demo_files first-plain.bmp first-cipher.bmp mask.bmp second-plain.bmp second-cipher.bmp
  second-broken.bmp)
# (A key of its own: the key at start is drawn from the clock.)
set(metrics key 3 5 300 --csv metrics.csv --png metrics.png metrics vorn-demo/first-plain.bmp
  vorn-demo/first-cipher.bmp)

file(REMOVE_RECURSE "${WORKDIR}")
foreach(side windows linux)
  file(MAKE_DIRECTORY "${WORKDIR}/${side}")
  if(side STREQUAL "windows")
    set(run ${EMULATOR} "${PROGRAM}")
  else()
    set(run "${NATIVE}")
  endif()
  execute_process(COMMAND ${run} demo WORKING_DIRECTORY "${WORKDIR}/${side}"
    RESULT_VARIABLE status OUTPUT_VARIABLE demo_out_${side} ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${side} demo: exit status ${status}\n${err}")
  endif()
  execute_process(COMMAND ${run} ${metrics} WORKING_DIRECTORY "${WORKDIR}/${side}"
    RESULT_VARIABLE status OUTPUT_VARIABLE metrics_out_${side} ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${side} metrics: exit status ${status}\n${err}")
  endif()
endforeach()

set(failed)
foreach(name IN LISTS demo_files ITEMS metrics.csv metrics.png)
  if(name MATCHES "^metrics")
    set(path "${name}")
  else()
    set(path "vorn-demo/${name}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
    "${WORKDIR}/windows/${path}" "${WORKDIR}/linux/${path}" RESULT_VARIABLE differ)
  if(differ)
    list(APPEND failed "${path}")
  else()
    message("same: ${path}")
  endif()
endforeach()
if(NOT demo_out_windows STREQUAL demo_out_linux)
  list(APPEND failed "the demo's output")
endif()
if(NOT metrics_out_windows STREQUAL metrics_out_linux)
  list(APPEND failed "the metrics' output")
endif()
if(failed)
  message(FATAL_ERROR "different on Windows: ${failed}")
endif()
