# Checks that every call of a repository's interface (a header in or below a domain/repositories
# folder in app/) answers `QCoro::Task<Either<...>>`: a failure is a value the caller reads, never an
# exception, a `bool` or an empty optional. Reads the sources only.
#
#   cmake -DSOURCE_DIR=<source> -P CheckRepositoryAnswers.cmake
#
# It prints each file and line declaring another task once, with what follows `Task<` on it.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckRepositoryAnswers: set SOURCE_DIR to the source folder")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/SourceLines.cmake)

set(count 0)
# A feature's interfaces, and those of a part of core laid out as a feature, in a
# domain/repositories folder or any folder below it.
file(GLOB_RECURSE interfaces RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/app/*.h)
list(FILTER interfaces INCLUDE REGEX "/domain/repositories/")
list(SORT interfaces)
# Each task in the text, also when its answer starts on the next line.
foreach(interface IN LISTS interfaces)
  file(READ ${SOURCE_DIR}/${interface} text)
  set(rest "${text}")
  set(offset 0)
  while(rest MATCHES "(^|[^A-Za-z0-9_])Task[ \t\r\n]*<")
    string(FIND "${rest}" "${CMAKE_MATCH_0}" at)
    string(LENGTH "${CMAKE_MATCH_0}" length)
    math(EXPR end "${at} + ${length}")
    string(SUBSTRING "${rest}" ${end} -1 rest)
    if(NOT rest MATCHES "^[ \t\r\n]*Either[ \t\r\n]*<")
      math(EXPR where "${offset} + ${end} - 1")
      line_at("${text}" ${where} number)
      string(REGEX REPLACE "^[ \t\r\n]+" "" shown "${rest}")
      string(REGEX REPLACE "[\r\n].*" "" shown "${shown}")
      message("${interface}:${number}: Task<${shown}")
      math(EXPR count "${count} + 1")
    endif()
    math(EXPR offset "${offset} + ${end}")
  endwhile()
endforeach()

if(count GREATER 0)
  message(FATAL_ERROR "Repository calls that do not answer an Either: ${count}. Answer "
                      "QCoro::Task<Either<Failure, T>> (platform/either.h).")
endif()
