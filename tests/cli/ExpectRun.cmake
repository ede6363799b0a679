# SPDX-License-Identifier: MIT
# Run with cmake -P: runs PROGRAM with ARGS (separated by "|") in WORKDIR and
# fails unless the exit status is STATUS and, when given, standard output
# matches OUTPUT and standard error matches ERROR (regular expressions).
# EMULATOR, when set, runs the program (a Windows build under Wine).
string(REPLACE "|" ";" args "${ARGS}")
file(MAKE_DIRECTORY "${WORKDIR}")
execute_process(COMMAND ${EMULATOR} "${PROGRAM}" ${args}
  WORKING_DIRECTORY "${WORKDIR}"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("exit status ${status}\n-- stdout:\n${out}-- stderr:\n${err}")
if(NOT status STREQUAL "${STATUS}")
  message(FATAL_ERROR "expected exit status ${STATUS}")
endif()
if(DEFINED OUTPUT AND NOT out MATCHES "${OUTPUT}")
  message(FATAL_ERROR "standard output does not match: ${OUTPUT}")
endif()
if(DEFINED ERROR AND NOT err MATCHES "${ERROR}")
  message(FATAL_ERROR "standard error does not match: ${ERROR}")
endif()
