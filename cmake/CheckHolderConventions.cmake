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
# - Toasts are raised by the views (ActionToasts, ListPage) from a holder's outcome: no
#   AppSnackbar::error/success/show and no toast() in C++ outside the toast kit.
#
# Each offending file:line is printed once; any fails the check.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckHolderConventions: set SOURCE_DIR to the source folder")
endif()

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
set(property_line "^[ \t]*Q_PROPERTY[ \t]*\\(")
set(toast_call "(AppSnackbar::(error|success|show)|(^|[^A-Za-z0-9_.>:])toast)[ \t]*\\(")

# The offending lines of one file, "<path>:<line>: <what>", in `out`.
function(_offences path out)
  set(found)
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
  file(STRINGS ${SOURCE_DIR}/${path} candidates REGEX "Q_PROPERTY|AppSnackbar::|toast[ \t]*\\(")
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

list(REMOVE_DUPLICATES problems)
if(problems)
  # Plain messages: one line each, unwrapped, for editors and terminals to jump to.
  foreach(problem IN LISTS problems)
    message("${problem}")
  endforeach()
  list(LENGTH problems count)
  message(FATAL_ERROR "${count} lines off the state holders' conventions (docs/architecture.md)")
endif()
