# Checks that the app reads the day and the time of day from the shop's clock
# (app/core/utils/shop_time.h) alone: the computer may keep any zone, and its day is not the
# shop's. A read of the computer's local date or time, a conversion into its zone, an instant
# made without a zone (so in the computer's), or a JavaScript Date made from now, anywhere in app/
# outside the clock, fails it; comments and strings are not read. Instants in UTC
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
# An argument that is one expression: a name, a member or a call, no parameter's type and name.
set(argument "[ \t]*[*&]?[A-Za-z_][A-Za-z0-9_.:>-]*(\\([^()]*\\))?[ \t]*")
# In C++: the computer's day, time or zone; an instant read without a zone, which is the
# computer's (QDateTime::fromMSecsSinceEpoch(ms), QDateTime(day, time)); a name of ours that
# ends the same (a method named currentDateTime) is not Qt's.
set(cpp_local_read
    "(^|[^A-Za-z0-9_])(QDate[ \t]*::[ \t]*currentDate|QTime[ \t]*::[ \t]*currentTime|QDateTime[ \t]*::[ \t]*currentDateTime([^A-Za-z0-9_]|$))"
    "toLocalTime|Qt::LocalTime|systemTimeZone|(^|[^A-Za-z0-9_])localtime(_r)?[ \t]*\\("
    "fromM?SecsSinceEpoch[ \t]*\\(([^(),]|\\([^()]*\\))*\\)"
    "(^|[^A-Za-z0-9_])QDateTime([ \t]+[A-Za-z_][A-Za-z0-9_]*)?[ \t]*[({]${argument},${argument}[)}]")
# In QML and JavaScript: a Date of now, however made ((new Date), new Date(Date.now()), Date(),
# setTime(Date.now())), and the formats and texts in the computer's zone.
set(qml_local_read
    "new[ \t]+Date[ \t]*(\\([ \t]*\\)|[^ \t(A-Za-z0-9_$]|$)"
    "(new[ \t]+Date|\\.setTime)[ \t]*\\([ \t]*Date[ \t]*\\.[ \t]*now[ \t]*\\("
    "(^|[^A-Za-z0-9_.$ \t])[ \t]*Date[ \t]*\\(|(^|[^A-Za-z0-9_$])return[ \t]+Date[ \t]*\\("
    "Qt\\.format(Date|Time|DateTime)[ \t]*\\(|toLocale(Date|Time)?String[ \t]*\\(")

set(count 0)
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/app/*.h ${SOURCE_DIR}/app/*.cpp ${SOURCE_DIR}/app/*.qml ${SOURCE_DIR}/app/*.js)
list(SORT sources)
foreach(source IN LISTS sources)
  if(source STREQUAL the_clock)
    continue()
  endif()
  set(local_read "${cpp_local_read}")
  if(source MATCHES "\\.(qml|js)$")
    set(local_read "${qml_local_read}")
  endif()
  # What a comment or a string names is no read.
  list(POP_FRONT local_read first)
  report_matching_lines(${SOURCE_DIR} ${source} "${first}" count CODE_ONLY ANY_OF ${local_read})
endforeach()

if(count GREATER 0)
  message(FATAL_ERROR "Reads of the computer's own day or time: ${count}. Take them from the "
                      "shop's clock (ShopTime, app/core/utils/shop_time.h).")
endif()
