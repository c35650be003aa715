# Checks that the app reads the day and the time of day from the shop's clock
# (app/core/utils/shop_time.h) alone: the computer may keep any zone, and its day is not the
# shop's. A read of the computer's local date or time, a conversion into its zone, or a
# JavaScript Date made from now, anywhere in app/ outside the clock, fails it. Instants in UTC
# (QDateTime::currentDateTimeUtc, Date.now()) stay allowed for ages and time-outs. Reads the
# sources only; after the build, CheckClockSymbols.cmake finds the C++ reads that the text hides
# (an alias, a call split over lines) in the objects' symbols.
#
#   cmake -DSOURCE_DIR=<source> -P CheckShopClock.cmake
#
# It prints each file and line holding such a read once, with the line's text.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckShopClock: set SOURCE_DIR to the source folder")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/SourceLines.cmake)

set(the_clock app/core/utils/shop_time.cpp)
set(local_read
    "QDate::currentDate|QTime::currentTime|currentDateTime[ \t]*\\(|toLocalTime|Qt::LocalTime|systemTimeZone|localtime(_r)?[ \t]*\\(|new[ \t]+Date[ \t]*\\([ \t]*\\)|Qt\\.format(Date|Time|DateTime)[ \t]*\\(|toLocale(Date|Time)?String[ \t]*\\(")

set(count 0)
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/app/*.h ${SOURCE_DIR}/app/*.cpp ${SOURCE_DIR}/app/*.qml ${SOURCE_DIR}/app/*.js)
list(SORT sources)
foreach(source IN LISTS sources)
  if(source STREQUAL the_clock)
    continue()
  endif()
  report_matching_lines(${SOURCE_DIR} ${source} "${local_read}" count)
endforeach()

if(count GREATER 0)
  message(FATAL_ERROR "Reads of the computer's own day or time: ${count}. Take them from the "
                      "shop's clock (ShopTime, app/core/utils/shop_time.h).")
endif()
