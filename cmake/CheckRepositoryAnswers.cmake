# Checks that every call of a repository's interface (a header in or below a domain/repositories
# folder in app/) answers `QCoro::Task<Either<...>>`: a failure is a value the caller reads, never an
# exception, a `bool` or an empty optional. Reads the sources only.
#
#   cmake -DSOURCE_DIR=<source> -P CheckRepositoryAnswers.cmake
#
# It prints each file and line declaring another task once, with the line's text.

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
foreach(interface IN LISTS interfaces)
  report_matching_lines(${SOURCE_DIR} ${interface} "Task[ \t]*<" count
                        IGNORING "Task[ \t]*<[ \t]*Either[ \t]*<")
endforeach()

if(count GREATER 0)
  message(FATAL_ERROR "Repository calls that do not answer an Either: ${count}. Answer "
                      "QCoro::Task<Either<Failure, T>> (platform/either.h).")
endif()
