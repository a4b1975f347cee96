# Writes the manual page qrv.1 from the program's own --help and --version
# texts, so that the two never tell different things.
#   cmake -DQRV=<executable> -DOUTPUT=<qrv.1> -DDATE=<YYYY-MM-DD> -P manual_page.cmake
execute_process(COMMAND ${QRV} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${QRV} --help failed")
endif()
execute_process(COMMAND ${QRV} --version OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE)

# roff: a backslash is written \e, a minus sign \-; a line must not start
# with a dot or an apostrophe.
function(roff_escape text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

string(REPLACE "\n" ";" lines "${help}")
set(synopsis "")
set(description "")
set(options "")
foreach(line IN LISTS lines)
  if(line MATCHES "^usage: qrv (.*)$")
    roff_escape("${CMAKE_MATCH_1}" arguments)
    set(synopsis ".B qrv\n${arguments}\n")
  elseif(line MATCHES "^  +(-[^ ]+)  +(.*)$")
    roff_escape("${CMAKE_MATCH_1}" option)
    roff_escape("${CMAKE_MATCH_2}" text)
    string(APPEND options ".TP\n.B ${option}\n${text}\n")
  elseif(NOT line STREQUAL "")
    roff_escape("${line}" text)
    string(APPEND description "${text}\n")
  endif()
endforeach()

roff_escape("${version}" source)
file(WRITE ${OUTPUT}
  ".TH QRV 1 \"${DATE}\" \"${source}\" \"User Commands\"\n"
  ".SH NAME\n"
  "qrv \\- solve n linear equations in n complex unknowns\n"
  ".SH SYNOPSIS\n${synopsis}"
  ".SH DESCRIPTION\n${description}"
  ".SH OPTIONS\n${options}")
