# Shared by the source checks: prints each line of a file that matches a regular expression.

# Prints "<file>:<line>: <text>" for each line of SOURCE_DIR/<file> matching <regex>, and adds
# their number to the variable <count_var>. With IGNORING <regex>, what that matches is taken out
# of each line before it is read.
function(report_matching_lines source_dir file regex count_var)
  cmake_parse_arguments(PARSE_ARGV 4 arg "" "IGNORING" "")
  file(READ ${source_dir}/${file} text)
  if(NOT text MATCHES "${regex}")
    return()
  endif()
  # One list entry per line: characters that CMake lists treat specially are masked first, and
  # put back in the lines shown.
  string(REPLACE "\\" "@backslash@" text "${text}")
  string(REPLACE ";" "@semicolon@" text "${text}")
  string(REPLACE "[" "@open@" text "${text}")
  string(REPLACE "]" "@close@" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(count ${${count_var}})
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    set(read "${line}")
    if(arg_IGNORING)
      string(REGEX REPLACE "${arg_IGNORING}" "" read "${line}")
    endif()
    if(read MATCHES "${regex}")
      string(STRIP "${line}" shown)
      string(REPLACE "@open@" "[" shown "${shown}")
      string(REPLACE "@close@" "]" shown "${shown}")
      string(REPLACE "@backslash@" "\\" shown "${shown}")
      string(REPLACE "@semicolon@" ";" shown "${shown}")
      message("${file}:${number}: ${shown}")
      math(EXPR count "${count} + 1")
    endif()
  endforeach()
  set(${count_var} ${count} PARENT_SCOPE)
endfunction()
