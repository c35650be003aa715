# Checks that no test waits a fixed time: a test waits for its condition through TestWait
# (app/platform/testing/test_wait.h), which alone holds the waits that must stay fixed (the quiet
# window before an absence is checked, time a test feeds in). Reads the sources only.
#
# A fixed wait is Qt Test's waits and sleeps, the threads' sleeps, a QSignalSpy's wait given a
# time (`spy.wait(300)`; `spy.wait()` waits for the signal), an event loop quit by a timer, a
# coroutine's sleep that is not awaited where it is written (`QCoro::waitFor(QCoro::sleepFor(..))`,
# a sleep kept or passed on), and a busy loop: a `while`/`for` on a clock (`elapsed()`,
# `hasExpired`, `remainingTime`, the current time) whose body does not let time pass through
# TestWait. `co_await QCoro::sleepFor(...)` stays allowed: it delays the answer of a test's stand-in
# coroutine, which the test then waits for through TestWait.
#
#   cmake -DSOURCE_DIR=<source> -P CheckTestWaits.cmake
#
# Prints each offending file:line once and fails when there is any.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckTestWaits: set SOURCE_DIR to the source folder")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/SourceLines.cmake)

set(fixed_wait
    "qWait[ \t]*\\(|qSleep[ \t]*\\(|sleep_for[ \t]*\\(|msleep[ \t]*\\(|usleep[ \t]*\\(|(^|[^A-Za-z0-9_])sleep[ \t]*\\(|[.>]wait[ \t]*\\([ \t]*[0-9]|QCoro::sleepFor|singleShot[ \t]*\\(.*QEventLoop::quit|(while|for)[ \t]*\\(.*(elapsed[ \t]*\\(|hasExpired|remainingTime|currentMSecsSinceEpoch|currentDateTime|steady_clock|system_clock)")
set(awaited_sleep "co_await[ \t]+QCoro::sleepFor")
set(clock_loop "(while|for)[ \t]*\\(")
set(allowed app/platform/testing/test_wait.h app/platform/testing/test_wait.cpp)

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/tests/*.h ${SOURCE_DIR}/tests/*.cpp
     ${SOURCE_DIR}/app/platform/testing/*.h ${SOURCE_DIR}/app/platform/testing/*.cpp)
list(SORT sources)

set(problems)
foreach(source IN LISTS sources)
  if(source IN_LIST allowed)
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} hits REGEX "${fixed_wait}")
  if(NOT hits)
    continue()
  endif()
  # The line numbers: each hit is found in the text after the one before it.
  file(READ ${SOURCE_DIR}/${source} text)
  set(offset 0)
  foreach(hit IN LISTS hits)
    string(SUBSTRING "${text}" ${offset} -1 rest)
    string(FIND "${rest}" "${hit}" at)
    if(at LESS 0)
      continue()
    endif()
    math(EXPR at "${offset} + ${at}")
    string(LENGTH "${hit}" length)
    math(EXPR offset "${at} + ${length}")
    # A comment may name a fixed wait.
    string(REGEX REPLACE "//.*$" "" code "${hit}")
    if(NOT code MATCHES "${fixed_wait}")
      continue()
    endif()
    if(code MATCHES "${awaited_sleep}" AND NOT code MATCHES "waitFor")
      continue()
    endif()
    # A loop on a clock that lets time pass through TestWait, up to the end of its body, feeds
    # time in.
    if(code MATCHES "${clock_loop}")
      string(SUBSTRING "${text}" ${at} 600 loop)
      string(REGEX MATCH "^[^}]*" body "${loop}")
      if(body MATCHES "TestWait::")
        continue()
      endif()
    endif()
    line_at("${text}" ${at} line)
    string(REGEX MATCH "${fixed_wait}" what "${code}")
    string(REGEX REPLACE "^[^A-Za-z]+" "" what "${what}")
    list(APPEND problems "${source}:${line}: ${what}")
  endforeach()
endforeach()

fail_on_problems("${problems}" "fixed waits in tests: wait for the condition through TestWait")
