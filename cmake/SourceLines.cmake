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

# The number of the line of <text> that holds its character at <offset>, in <out_var>.
function(line_at text offset out_var)
  string(SUBSTRING "${text}" 0 ${offset} before)
  string(REGEX MATCHALL "\n" breaks "${before}")
  list(LENGTH breaks number)
  math(EXPR number "${number} + 1")
  set(${out_var} ${number} PARENT_SCOPE)
endfunction()

# The number of the first line of <path> that holds <line_text>, in <out_var> (0 when none does).
function(line_number_of path line_text out_var)
  file(READ ${path} text)
  string(FIND "${text}" "${line_text}" at)
  if(at LESS 0)
    set(${out_var} 0 PARENT_SCOPE)
    return()
  endif()
  line_at("${text}" ${at} number)
  set(${out_var} ${number} PARENT_SCOPE)
endfunction()

# Prints each of <problems> once, one unwrapped line each for editors and terminals to jump to,
# and fails with "<count> <summary>" when there is any.
function(fail_on_problems problems summary)
  if(NOT problems)
    return()
  endif()
  list(REMOVE_DUPLICATES problems)
  foreach(problem IN LISTS problems)
    message("${problem}")
  endforeach()
  list(LENGTH problems count)
  message(FATAL_ERROR "${count} ${summary}")
endfunction()
