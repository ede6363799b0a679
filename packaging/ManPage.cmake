# SPDX-License-Identifier: MIT
# Writes a man page, compressed as Debian wants it, from a template:
#   cmake -DTEMPLATE=page.1.in -DOUT=page.1.gz -DPROJECT_VERSION=v
#         -DHELT_RELEASE_DATE=d [-DPROGRAM=exe] -P ManPage.cmake
# With PROGRAM, @HELP@ in the template becomes the program's --help text in
# roff: a header line such as "commands:" starts a section, an indented
# "NAME ARGS  description" line an entry, other lines stay text. What comes
# before the first section (the usage lines and the summary) is left out: the
# template has its own.

function(help_to_roff program out_var)
  execute_process(COMMAND ${program} --help OUTPUT_VARIABLE help ERROR_VARIABLE help_err
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR help STREQUAL "")
    message(FATAL_ERROR "${program} --help failed (${status}): ${help_err}")
  endif()

  # roff escapes, then stand-ins for the characters CMake lists treat specially.
  string(REPLACE "\\" "\\e" help "${help}")
  string(REPLACE "-" "\\-" help "${help}")
  string(REPLACE ";" "@SEMICOLON@" help "${help}")
  string(REPLACE "[" "@OPEN@" help "${help}")
  string(REPLACE "]" "@CLOSE@" help "${help}")
  string(REGEX REPLACE "\n$" "" help "${help}")
  string(REPLACE "\n" ";" lines "${help}")

  set(roff "")
  set(in_section FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z][A-Za-z ]*):$")
      string(TOUPPER "${CMAKE_MATCH_1}" title)
      string(APPEND roff ".SH ${title}\n")
      set(in_section TRUE)
    elseif(NOT in_section)
      continue()
    elseif(line MATCHES "^ +([^ ]+)( [^ ].*[^ ]|)  +([^ ].*)$")
      string(APPEND roff ".TP\n\\fB${CMAKE_MATCH_1}\\fR${CMAKE_MATCH_2}\n${CMAKE_MATCH_3}\n")
    elseif(line STREQUAL "")
      string(APPEND roff ".PP\n")
    else()
      string(REGEX REPLACE "^ +" "" line "${line}")
      if(line MATCHES "^[.']")
        set(line "\\&${line}")
      endif()
      string(APPEND roff "${line}\n")
    endif()
  endforeach()
  string(REPLACE "@SEMICOLON@" ";" roff "${roff}")
  string(REPLACE "@OPEN@" "[" roff "${roff}")
  string(REPLACE "@CLOSE@" "]" roff "${roff}")
  set(${out_var} "${roff}" PARENT_SCOPE)
endfunction()

set(HELP "")
if(PROGRAM)
  help_to_roff(${PROGRAM} HELP)
endif()

string(REGEX REPLACE "\\.gz$" "" page "${OUT}")
configure_file(${TEMPLATE} ${page} @ONLY)
# -n: no name or time stamp in the header, so that builds are reproducible.
execute_process(COMMAND gzip -9nf ${page} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip ${page} failed")
endif()
