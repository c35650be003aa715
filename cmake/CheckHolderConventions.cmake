# Checks two conventions of the state holders by reading the app's C++ sources; nothing is
# compiled.
#
#   cmake -DSOURCE_DIR=<source> -P CheckHolderConventions.cmake
#
# - The text of an error is the property errorMessage (<action>ErrorMessage beside an
#   <action>Status): no QString or bool Q_PROPERTY named errorText, message, error, errorKey,
#   lastError, <action>Error or <action>ErrorKey (an action: load, save, delete, send... listed in
#   action_words), one ending in ErrorText, one that names a failure or its reason
#   (failureReason, saveFailure), nor a flag saying the text is a key (errorIsKey,
#   errorIsTextKey). A form field's own message stays <field>Error (stateError, quantityError),
#   as the form kit's `error`. A Q_PROPERTY split over lines is read whole, from its first line.
# - A call's progress is its status (ActionStatus, <action>Status beside several actions) and a
#   list's loads its `loading` (ListLoad): no bool Q_PROPERTY named is<Progress> (isLoading,
#   isRefreshing, isLoadingMore, isSaving, isScanning...), a bare progress word (loading,
#   saving, busy, resolving...) or <thing>Loading / <thing>Saving / <thing>Busy...
#   (statesLoading). A device's own state (the printer link's linkConnecting) is no call of the
#   holder's and is not read as one.
# - A save's outcome is the holder's status, which the view follows: no <thing>Saved() signal
#   in a C++ class's signals, and no `signal <thing>Saved` in QML; a write that other screens
#   follow is announced on its change channel.
# - Toasts are raised by the views (ActionToasts, ListPage) from a holder's outcome: no
#   AppSnackbar::error/success/show and no toast() in C++ outside the toast kit.
#
# Each offending file:line is printed once; any fails the check.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckHolderConventions: set SOURCE_DIR to the source folder")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/SourceLines.cmake)

# The toast kit itself: the toast's own message and the one place C++ shows a toast.
set(toast_kit
  app/core/widgets/app_snackbar.h
  app/core/widgets/app_snackbar.cpp
  app/core/widgets/app_snackbar_qml.h
  app/core/widgets/app_snackbar_qml.cpp
)
# The form kit: a field's own message is its `error`.
set(form_kit app/platform/state/form_model.h)

set(error_names "errorText|message|error|errorKey|errorIsKey|errorIsTextKey")
set(action_words
    "last|load|save|delete|remove|update|create|add|edit|submit|send|fetch|sync|refresh|upload|print|scan|catalog|action|request|network|server")
# What a call in progress is called: is<word> and a bare word fail, and <thing><suffix>.
set(progress_words
    "Loading|LoadingMore|Refreshing|Saving|Submitting|Sending|Busy|Scanning|Connecting|Resolving|Deleting|Uploading|Fetching|Printing|Syncing")
string(TOLOWER "${progress_words}" bare_words)
set(progress_suffixes "Loading|LoadingMore|Refreshing|Saving|Submitting|Busy")
set(property_line "^[ \t]*Q_PROPERTY[ \t]*\\(")
set(signals_line "^[ \t]*(signals|Q_SIGNALS)[ \t]*:")
set(access_line "^[ \t]*((public|protected|private)([ \t]+(slots|Q_SLOTS))?[ \t]*:|};)")
set(toast_call "(AppSnackbar::(error|success|show)|(^|[^A-Za-z0-9_.>:])toast)[ \t]*\\(")

# The offending lines of one file, "<path>:<line>: <what>", in `out`.
function(_offences path out)
  set(found)
  set(in_signals FALSE)
  set(check_properties TRUE)
  set(check_toasts TRUE)
  if(path IN_LIST toast_kit)
    set(check_properties FALSE)
    set(check_toasts FALSE)
  endif()
  if(path IN_LIST form_kit)
    set(check_properties FALSE)
  endif()
  # Most files have neither; only those with a candidate line are read line by line.
  file(STRINGS ${SOURCE_DIR}/${path} candidates
       REGEX "Q_PROPERTY|AppSnackbar::|toast[ \t]*\\(|Saved[ \t]*\\(")
  if(NOT candidates)
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  file(READ ${SOURCE_DIR}/${path} text)
  # One list entry per line: semicolons and brackets would split or join entries.
  string(REPLACE "\\" "<backslash>" text "${text}")
  string(REPLACE ";" "<semicolon>" text "${text}")
  string(REPLACE "[" "<open>" text "${text}")
  string(REPLACE "]" "<close>" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(number 0)
  # A Q_PROPERTY not closed on its line, and the line it starts on.
  set(open_property "")
  set(property_number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^[ \t]*//")
      continue()
    endif()
    if(check_properties AND (open_property OR line MATCHES "${property_line}"))
      if(NOT open_property)
        set(property_number ${number})
      endif()
      string(APPEND open_property " ${line}")
      if(NOT open_property MATCHES "\\)")
        continue()
      endif()
      set(property "${open_property}")
      set(open_property "")
      string(REGEX REPLACE "[ \t]+" " " property "${property}")
      if(property MATCHES "${property_line}(.*[^A-Za-z0-9_])([A-Za-z_][A-Za-z0-9_]*) (READ|MEMBER)")
        set(type "${CMAKE_MATCH_1}")
        set(name "${CMAKE_MATCH_2}")
        string(STRIP "${type}" type)
        if(type STREQUAL "bool" AND
           (name MATCHES "^is(${progress_words})$" OR name MATCHES "^(${bare_words}|loadingMore)$" OR
            name MATCHES "^[a-z][A-Za-z0-9]*(${progress_suffixes})$"))
          list(APPEND found
               "${path}:${property_number}: Q_PROPERTY ${name}: a call's progress is its status, a list's its loading")
        endif()
        if(type MATCHES "^(QString|bool)$" AND
           (name MATCHES "^(${error_names})$" OR name MATCHES "ErrorText$" OR
            name MATCHES "Is(Text)?Key$" OR name MATCHES "^(${action_words})Error(Key)?$" OR
            name MATCHES "[Ff]ailure|[Rr]eason$"))
          list(APPEND found
               "${path}:${property_number}: Q_PROPERTY ${name}: an error's text is errorMessage")
        endif()
      endif()
      continue()
    endif()
    if(line MATCHES "${signals_line}")
      set(in_signals TRUE)
    elseif(line MATCHES "${access_line}")
      set(in_signals FALSE)
    elseif(in_signals AND line MATCHES "void[ \t]+[a-z][A-Za-z0-9_]*Saved[ \t]*\\(")
      list(APPEND found "${path}:${number}: a signal of a save: the view follows the holder's status")
    endif()
    # A declaration of another class's toast() (the REST client's hook) shows nothing.
    if(check_toasts AND line MATCHES "${toast_call}" AND NOT line MATCHES "void[ \t]+toast[ \t]*\\(")
      list(APPEND found
           "${path}:${number}: a toast raised from C++: the view tells the holder's outcome")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

set(problems)
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/app/*.h ${SOURCE_DIR}/app/*.cpp)
foreach(source IN LISTS sources)
  _offences(${source} offences)
  list(APPEND problems ${offences})
endforeach()

# A QML signal of a save, printed as it is found.
file(GLOB_RECURSE views RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/app/*.qml)
set(saved_signals 0)
foreach(view IN LISTS views)
  report_matching_lines(${SOURCE_DIR} ${view} "signal[ \t]+[a-z][A-Za-z0-9_]*Saved([^A-Za-z0-9_]|$)"
                        saved_signals)
endforeach()

list(REMOVE_DUPLICATES problems)
# Plain messages: one line each, unwrapped, for editors and terminals to jump to.
foreach(problem IN LISTS problems)
  message("${problem}")
endforeach()
list(LENGTH problems count)
math(EXPR count "${count} + ${saved_signals}")
if(count GREATER 0)
  message(FATAL_ERROR "${count} lines off the state holders' conventions (docs/architecture.md)")
endif()
