# Checks, on the built objects, that only the shop's clock reads the computer's clock: an object
# of app/ that references QDate::currentDate, QDateTime::currentDateTime, QTime::currentTime,
# QDateTime::toLocalTime (inline: the development build emits it where it is used),
# QTimeZone::systemTimeZone(Id), localtime(_r) or mktime fails it, unless it is the clock's own
# object (the clock is compiled apart from the unity batches, so its object holds nothing else).
# An alias, a call split over lines or a function pointer references the symbol all the same.
# UTC instants (QDateTime::currentDateTimeUtc) stay allowed. CheckShopClock.cmake reads what only
# the text shows: the QML's and JavaScript's reads, Qt::LocalTime.
#
#   cmake -DBUILD_DIR=<build> -DAPP_DIR=<source>/app -DNINJA=<ninja> -DNM=<nm> -DGREP=<grep>
#         [-DCLOCK=core/utils/shop_time.cpp] -P CheckClockSymbols.cmake
#
# Each read is told with the file and line among the object's sources (or the app headers it read)
# whose code names it, else with the object's sources.

cmake_minimum_required(VERSION 3.25)

if(NOT BUILD_DIR OR NOT APP_DIR OR NOT NINJA OR NOT NM OR NOT GREP)
  message(FATAL_ERROR "CheckClockSymbols: set BUILD_DIR, APP_DIR, NINJA, NM and GREP")
endif()
if(NOT CLOCK)
  set(CLOCK core/utils/shop_time.cpp)
endif()
file(REAL_PATH ${APP_DIR} APP_DIR)
include(${CMAKE_CURRENT_LIST_DIR}/SourceLines.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/BuildRecords.cmake)

# Each read of the computer's clock: its symbol, as the code names it, and the name a line holds.
set(reads
    "_ZN5QDate11currentDateEv|QDate::currentDate()|currentDate"
    "_ZN9QDateTime15currentDateTimeEv|QDateTime::currentDateTime()|currentDateTime"
    "_ZN5QTime11currentTimeEv|QTime::currentTime()|currentTime"
    "_ZNK9QDateTime11toLocalTimeEv|QDateTime::toLocalTime()|toLocalTime"
    "_ZN9QTimeZone14systemTimeZoneEv|QTimeZone::systemTimeZone()|systemTimeZone"
    "_ZN9QTimeZone16systemTimeZoneIdEv|QTimeZone::systemTimeZoneId()|systemTimeZoneId"
    "localtime|localtime()|localtime"
    "localtime_r|localtime_r()|localtime_r"
    "mktime|mktime()|mktime")
set(symbols)
foreach(read IN LISTS reads)
  string(REPLACE "|" ";" read "${read}")
  list(GET read 0 symbol)
  list(GET read 1 shown_${symbol})
  list(GET read 2 word_${symbol})
  list(APPEND symbols ${symbol})
endforeach()
list(JOIN symbols "|" symbols_regex)

read_build_records(${BUILD_DIR} ${APP_DIR} ${NINJA})
set(problems)
foreach(object IN LISTS built_missing)
  list(APPEND problems "${object}: not built yet (build the tree, then run this check)")
endforeach()

# The symbols each object defines or uses, of the external ones, narrowed to the reads above.
execute_process(COMMAND ${NM} -A -g ${built_objects}
                COMMAND ${GREP} -E " (${symbols_regex})$"
                WORKING_DIRECTORY ${BUILD_DIR}
                OUTPUT_VARIABLE listed RESULTS_VARIABLE codes ERROR_VARIABLE error)
list(GET codes 0 nm_code)
if(NOT nm_code EQUAL 0)
  message(FATAL_ERROR "nm could not read the objects: ${error}")
endif()
string(REPLACE "\n" ";" listed "${listed}")

# The numbers of the lines of <path> whose code names <word> (as a whole name; a comment or a
# string that names it does not count), in <out_var>.
function(_lines_naming path word out_var)
  file(READ ${path} text)
  set(numbers)
  set(name_regex "(^|[^A-Za-z0-9_])${word}([^A-Za-z0-9_]|$)")
  if(text MATCHES "${name_regex}")
    # One list entry per line; what CMake lists treat specially does not matter to a name, and an
    # escaped character only to where a string ends.
    string(REPLACE "\\\\" "__" text "${text}")
    string(REGEX REPLACE "\\\\[\"']" "__" text "${text}")
    string(REGEX REPLACE "[][;\\]" " " text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(number 0)
    set(in_comment FALSE)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      code_of_line("${line}" in_comment code)
      if(code MATCHES "${name_regex}")
        list(APPEND numbers ${number})
      endif()
    endforeach()
  endif()
  set(${out_var} ${numbers} PARENT_SCOPE)
endfunction()

foreach(entry IN LISTS listed)
  if(NOT entry MATCHES "^([^:]+):.* ([^ ]+)$")
    continue()
  endif()
  set(object ${CMAKE_MATCH_1})
  set(symbol ${CMAKE_MATCH_2})
  if("${built_sources_${object}}" STREQUAL "${CLOCK}")
    continue()
  endif()
  set(what "${shown_${symbol}}: the computer's clock, read outside the shop's (ShopTime)")
  # The line that names it: in the object's sources, else in the app headers it read.
  set(found FALSE)
  set(headers ${built_reached_${object}})
  list(REMOVE_ITEM headers ${built_sources_${object}})
  foreach(group IN ITEMS sources headers)
    if(group STREQUAL sources)
      set(files ${built_sources_${object}})
    else()
      set(files ${headers})
    endif()
    foreach(file IN LISTS files)
      _lines_naming(${APP_DIR}/${file} ${word_${symbol}} numbers)
      foreach(number IN LISTS numbers)
        list(APPEND problems "${file}:${number}: ${what}")
        set(found TRUE)
      endforeach()
    endforeach()
    if(found)
      break()
    endif()
  endforeach()
  if(NOT found)
    built_sources_text(${object} sources)
    list(APPEND problems "${sources}: ${what}, where the text does not show it")
  endif()
endforeach()

fail_on_problems("${problems}" "reads of the computer's clock in the built objects")
