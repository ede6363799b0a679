# SPDX-License-Identifier: MIT
# Run with cmake -P: runs the demo, a metrics run with CSV, PNG and SVG
# output, both key searches and a report with the vorn-cli of another build
# (PROGRAM, under EMULATOR: the Windows build under Wine, the WebAssembly
# build under node) and the Linux one (NATIVE), each in a folder of its own
# under WORKDIR, and fails unless every file written, and standard output, is
# the same byte for byte.
set(demo_files first-plain.bmp first-cipher.bmp mask.bmp second-plain.bmp second-cipher.bmp
  second-broken.bmp second-decrypted.bmp)
# (A key of its own: the key at start is drawn from the clock.)
set(metrics key 3 5 300 --csv metrics.csv --png metrics.png --svg metrics.svg metrics
  vorn-demo/first-plain.bmp vorn-demo/first-cipher.bmp)
set(keysearch keysearch vorn-demo/first-plain.bmp vorn-demo/first-cipher.bmp
  keysearch vorn-demo/second-cipher.bmp)
set(report key 3 5 300 --csv report.csv --reference vorn-demo/second-plain.bmp
  open vorn-demo/first-plain.bmp encrypt analyse open vorn-demo/second-plain.bmp encrypt break
  report)
set(runs demo metrics keysearch report)

file(REMOVE_RECURSE "${WORKDIR}")
foreach(side other linux)
  file(MAKE_DIRECTORY "${WORKDIR}/${side}")
  if(side STREQUAL "other")
    set(program ${EMULATOR} "${PROGRAM}")
  else()
    set(program "${NATIVE}")
  endif()
  foreach(run IN LISTS runs)
    if(run STREQUAL "demo")
      set(args demo)
    else()
      set(args ${${run}})
    endif()
    execute_process(COMMAND ${program} ${args} WORKING_DIRECTORY "${WORKDIR}/${side}"
      RESULT_VARIABLE status OUTPUT_VARIABLE ${run}_out_${side} ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${side} ${run}: exit status ${status}\n${err}")
    endif()
  endforeach()
endforeach()

set(failed)
foreach(name IN LISTS demo_files ITEMS metrics.csv metrics.png metrics.svg report.csv)
  if(name MATCHES "^(metrics|report)")
    set(path "${name}")
  else()
    set(path "vorn-demo/${name}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
    "${WORKDIR}/other/${path}" "${WORKDIR}/linux/${path}" RESULT_VARIABLE differ)
  if(differ)
    list(APPEND failed "${path}")
  else()
    message("same: ${path}")
  endif()
endforeach()
foreach(run IN LISTS runs)
  if(NOT ${run}_out_other STREQUAL ${run}_out_linux)
    list(APPEND failed "the output of ${run}")
  else()
    message("same: the output of ${run}")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "different from the Linux build: ${failed}")
endif()
