# SPDX-License-Identifier: MIT
# Writes a man page, compressed as Debian wants it, from a template:
#   cmake -DTEMPLATE=page.1.in -DOUT=page.1.gz -DPROJECT_VERSION=v
#         -DHELT_RELEASE_DATE=d [-DPROGRAM=exe] -P ManPage.cmake
# With PROGRAM, @USAGE@ in the template becomes the usage lines of the
# program's --help text, and @HELP@ the rest of it in roff: a header line such
# as "commands:" starts a section, a "  NAME ARGS  description" line (indented
# by two) an entry, a line indented further continues the one before, other
# lines stay text. The summary line before the first section is left out: the
# template has its own description.

function(help_to_roff program usage_var out_var)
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

  set(usage "")
  set(roff "")
  set(in_usage TRUE)
  set(in_section FALSE)
  set(in_entry FALSE)
  foreach(line IN LISTS lines)
    if(in_usage AND line MATCHES "^(usage: +| +)(vorn.*)$")
      string(APPEND usage "${CMAKE_MATCH_2}\n.br\n")
      continue()
    endif()
    set(in_usage FALSE)
    if(line MATCHES "^([A-Za-z][A-Za-z ]*):$")
      string(TOUPPER "${CMAKE_MATCH_1}" title)
      string(APPEND roff ".SH ${title}\n")
      set(in_section TRUE)
      set(in_entry FALSE)
    elseif(NOT in_section)
      continue()
    elseif(line MATCHES "^  ([^ ]+)( [^ ].*[^ ]|)  +([^ ].*)$")
      string(APPEND roff ".TP\n\\fB${CMAKE_MATCH_1}\\fR${CMAKE_MATCH_2}\n${CMAKE_MATCH_3}\n")
      set(in_entry TRUE)
    elseif(line STREQUAL "")
      string(APPEND roff ".PP\n")
      set(in_entry FALSE)
    else()
      # Text at the margin after an entry is a paragraph of its own.
      if(in_entry AND line MATCHES "^[^ ]")
        string(APPEND roff ".PP\n")
        set(in_entry FALSE)
      endif()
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
  string(REGEX REPLACE "\n\\.br\n$" "" usage "${usage}")
  string(REPLACE "@OPEN@" "[" usage "${usage}")
  string(REPLACE "@CLOSE@" "]" usage "${usage}")
  set(${usage_var} "${usage}" PARENT_SCOPE)
  set(${out_var} "${roff}" PARENT_SCOPE)
endfunction()

set(USAGE "")
set(HELP "")
if(PROGRAM)
  help_to_roff(${PROGRAM} USAGE HELP)
endif()

string(REGEX REPLACE "\\.gz$" "" page "${OUT}")
configure_file(${TEMPLATE} ${page} @ONLY)
# -n: no name or time stamp in the header, so that builds are reproducible.
execute_process(COMMAND gzip -9nf ${page} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip ${page} failed")
endif()
