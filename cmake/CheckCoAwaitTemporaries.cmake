# Checks that no co_await expression builds a temporary object in what it awaits: this compiler
# (g++ 12) destroys such a temporary twice when the coroutine resumes. Build the value into a named
# local first and pass that. Reads the sources of app/ and devserver/ only; nothing is compiled.
#
#   cmake -DSOURCE_DIR=<source> -P CheckCoAwaitTemporaries.cmake
#
# The awaited expression runs from `co_await` to the `;`, `,` or closing bracket that ends it.
# Within it, a temporary is one written out where it is built:
# - a lambda (`[...](...)`, `[...] {`): passed on, it becomes a std::function or a copy;
# - a braced initialiser (`Type{...}`, `{...}`);
# - a constructor call, a capitalised type name before `(` (`QString(...)`, `Foo<T>(...)`), not a
#   call of a function named after a scope (`Type::make(...)`) nor a member call (`a.Foo(...)`);
# - a string literal (`"..."`, `u"..."_s`, `QStringLiteral("...")`), which builds a QString.
# Values that calls hand back (`repo->save(model.toJson())`) are not flagged: the text alone does not
# tell a returned reference from a returned copy. Comments are skipped.
#
# Prints each offending file:line once, with what it builds, and fails when there is any.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckCoAwaitTemporaries: set SOURCE_DIR to the source folder")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/SourceLines.cmake)

# What the walk through an expression steps over whole: a run of ordinary text, a literal (past
# escaped quotes), a comment, or a lone quote or slash.
set(skipped "^([^][(){};,\"'/]+|\"([^\"\\\\]|\\\\.)*\"|'([^'\\\\]|\\\\.)*'|//[^\n]*|[\"'/])")
set(lambda "^[[][^]]*[]][ \t\r\n]*(mutable[ \t\r\n]*)?[({]|^[[][^]]*[]][ \t\r\n]*->")
set(construction "(^|[^A-Za-z0-9_:.>])([A-Z][A-Za-z0-9_]*)[ \t\r\n]*(<[^;{}()]*>)?[ \t\r\n]*[({]")

# The awaited expression that starts at `offset` of `text`, in `out`: up to the first `;` or `,`
# outside brackets, or the bracket that closes one opened before it.
function(_awaited text offset out)
  string(SUBSTRING "${text}" ${offset} 4000 rest)
  set(depth 0)
  set(at 0)
  string(LENGTH "${rest}" length)
  while(at LESS length)
    string(SUBSTRING "${rest}" ${at} -1 tail)
    if(tail MATCHES "${skipped}")
      string(LENGTH "${CMAKE_MATCH_0}" run)
      math(EXPR at "${at} + ${run}")
      continue()
    endif()
    string(SUBSTRING "${tail}" 0 1 char)
    if(char MATCHES "^[[({]$")
      math(EXPR depth "${depth} + 1")
    elseif(char MATCHES "^[])}]$")
      if(depth EQUAL 0)
        break()
      endif()
      math(EXPR depth "${depth} - 1")
    elseif(depth EQUAL 0)
      # `;` or `,` outside brackets
      break()
    endif()
    math(EXPR at "${at} + 1")
  endwhile()
  string(SUBSTRING "${rest}" 0 ${at} expression)
  set(${out} "${expression}" PARENT_SCOPE)
endfunction()

# What the awaited expression builds, in `out`, or "" when it builds nothing.
function(_built expression out)
  # Comments say nothing about what is built.
  string(REGEX REPLACE "//[^\n]*" "" expression "${expression}")
  set(what "")
  string(FIND "${expression}" "[" open)
  while(open GREATER_EQUAL 0)
    string(SUBSTRING "${expression}" ${open} -1 tail)
    if(tail MATCHES "${lambda}")
      set(what "a lambda")
      break()
    endif()
    string(SUBSTRING "${tail}" 1 -1 tail)
    string(FIND "${tail}" "[" next)
    if(next LESS 0)
      break()
    endif()
    math(EXPR open "${open} + 1 + ${next}")
  endwhile()
  if(what STREQUAL "" AND expression MATCHES "\"")
    set(what "a string literal")
  elseif(what STREQUAL "" AND expression MATCHES "${construction}")
    set(what "a ${CMAKE_MATCH_2}")
  elseif(what STREQUAL "" AND expression MATCHES "{")
    set(what "a braced initialiser")
  endif()
  set(${out} "${what}" PARENT_SCOPE)
endfunction()

set(problems)
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/app/*.h ${SOURCE_DIR}/app/*.cpp ${SOURCE_DIR}/devserver/*.h ${SOURCE_DIR}/devserver/*.cpp)
list(SORT sources)
foreach(source IN LISTS sources)
  file(STRINGS ${SOURCE_DIR}/${source} awaits REGEX "co_await")
  if(NOT awaits)
    continue()
  endif()
  file(READ ${SOURCE_DIR}/${source} text)
  set(offset 0)
  while(TRUE)
    string(SUBSTRING "${text}" ${offset} -1 rest)
    string(FIND "${rest}" "co_await" at)
    if(at LESS 0)
      break()
    endif()
    math(EXPR at "${offset} + ${at}")
    math(EXPR offset "${at} + 8")
    # A comment may name co_await.
    string(SUBSTRING "${text}" 0 ${at} before)
    string(REGEX MATCH "[^\n]*$" line_start "${before}")
    if(line_start MATCHES "//")
      continue()
    endif()
    _awaited("${text}" ${offset} expression)
    _built("${expression}" what)
    if(what)
      line_at("${text}" ${at} line)
      list(APPEND problems "${source}:${line}: co_await builds ${what}: await a named local")
    endif()
  endwhile()
endforeach()

fail_on_problems("${problems}" "co_await expressions build a temporary (see above)")
