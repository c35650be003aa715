# The app's modules: platform, shared, core and one per feature. Each is a static library and a
# QML module of its own, made from the folder it is declared in, and names the modules it uses;
# libapp (app/CMakeLists.txt) takes them all whole into one shared library, so the program and the
# tests still load one library and every module registers its QML types when it loads.
#
# What a module may use is what it declares: the build checks that its #include lines
# (cmake/CheckIncludeGraph.cmake), its QML imports (cmake/CheckQmlReach.cmake) and the feature
# folders its strings name by path name nothing else, before it compiles a line of the module, so
# a reach into another feature fails the build. After the build, the test ResolvedIncludes
# (cmake/CheckResolvedIncludes.cmake) checks the same walls on the headers the compiler read.

set(QUILLO_APP_DIR ${CMAKE_SOURCE_DIR}/app)
set(QUILLO_MODULES_FILE ${CMAKE_BINARY_DIR}/app_modules.cmake)
file(WRITE ${QUILLO_MODULES_FILE} "# Written by the configure step: each module's folder, QML URI and what it uses.\n")

# What every module's code and its users compile against: the app's headers and Qt.
add_library(app_build_settings INTERFACE)
target_include_directories(app_build_settings INTERFACE ${QUILLO_APP_DIR})
target_link_libraries(app_build_settings INTERFACE
  Qt6::Core Qt6::Gui Qt6::Network Qt6::Qml Qt6::Quick Qt6::QuickControls2 Qt6::Concurrent
  Qt6::Positioning QCoro6::Core QCoro6::Network Qt6Keychain::Qt6Keychain)

# The definitions the app's own code is compiled with (not its users').
function(quillo_app_code_definitions target)
  target_compile_definitions(${target} PRIVATE
    QUILLO_ENVIRONMENT_NAME="${QUILLO_ENVIRONMENT}"
    QUILLO_DEV_BASE_URL="${QUILLO_DEV_BASE_URL}"
    QUILLO_SUPPORT_EMAIL="${QUILLO_SUPPORT_EMAIL}"
    QUILLO_SUPPORT_PHONE="${QUILLO_SUPPORT_PHONE}"
    QUILLO_CHAT_BASE_URL="${QUILLO_CHAT_BASE_URL}"
    QUILLO_MAP_TILE_URL="${QUILLO_MAP_TILE_URL}"
    QUILLO_GEOCODE_URL="${QUILLO_GEOCODE_URL}"
    QT_NO_CAST_FROM_ASCII)
endfunction()

# quillo_module(<name> [USES <module>...] [IMPORTS <module>...])
#
# Declares the module of the current folder: platform, shared and core by their names, a feature by
# its folder's name (features/<name>). Its target is app_<name> for platform, shared and core,
# feature_<name> for a feature; its QML URI app.<name> or app.features.<name>. USES names the
# modules it reads (platform, shared and core by name, other features by their names); a feature
# uses core, and through it shared and platform, without saying so. IMPORTS names the modules
# whose QML types a view that imports this module gets with it.
function(quillo_module name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;IMPORTS")
  file(RELATIVE_PATH folder ${QUILLO_APP_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  _quillo_module_target(${name} ${folder} target)
  string(REPLACE "/" "." uri "app/${folder}")

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources EXCLUDE REGEX "/(testing|windows)/")
  file(GLOB_RECURSE qml_absolute CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.qml)
  set(qml_files)
  foreach(qml_file IN LISTS qml_absolute)
    file(RELATIVE_PATH qml_relative ${CMAKE_CURRENT_SOURCE_DIR} ${qml_file})
    list(APPEND qml_files ${qml_relative})
    # A QML file that starts with `pragma Singleton` is registered as a singleton type.
    file(STRINGS ${qml_file} qml_singleton_pragma REGEX "^pragma Singleton")
    if(qml_singleton_pragma)
      set_source_files_properties(${qml_relative} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
    endif()
  endforeach()

  set(uses ${arg_USES})
  if(folder MATCHES "^features/")
    list(PREPEND uses core)
  endif()
  _quillo_module_uris(used_uris ${uses})
  _quillo_module_uris(imported_uris ${arg_IMPORTS})
  set(used_targets)
  foreach(used IN LISTS uses)
    if(used MATCHES "^(platform|shared|core)$")
      list(APPEND used_targets app_${used})
    else()
      list(APPEND used_targets feature_${used})
    endif()
  endforeach()

  qt_add_library(${target} STATIC)
  set_target_properties(${target} PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    VISIBILITY_INLINES_HIDDEN ON
    # The QML is compiled ahead to byte code only: the C++ that the compiler would also generate
    # for the bindings doubles the library's code and the pages it keeps resident, for no
    # measurable gain on the sale screen or the products tab (docs/performance.md).
    QT_QMLCACHEGEN_ARGUMENTS "--only-bytecode")
  qt_add_qml_module(${target}
    URI ${uri}
    VERSION 1.0
    OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/data/app/${folder}
    SOURCES ${sources}
    QML_FILES ${qml_files}
    # The C++ types hand QML colours, fonts, points and items: their QML types live in QtQuick.
    DEPENDENCIES QtQuick ${used_uris}
    IMPORTS ${imported_uris}
    NO_PLUGIN)
  target_link_libraries(${target} PUBLIC app_build_settings ${used_targets})
  quillo_app_code_definitions(${target})

  # The generated QML type registrations include each registered header by its bare file name.
  set(type_dirs)
  foreach(source IN LISTS sources)
    if(source MATCHES "\\.h$")
      file(STRINGS ${source} registers_type REGEX "QML_(NAMED_)?ELEMENT|QML_SINGLETON|QML_UNCREATABLE|QML_VALUE_TYPE")
      if(registers_type)
        get_filename_component(source_dir ${source} DIRECTORY)
        list(APPEND type_dirs ${source_dir})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES type_dirs)
  target_include_directories(${target} PRIVATE ${type_dirs})

  add_dependencies(${target} app_module_walls)
  quillo_unity_batches(${target})

  file(APPEND ${QUILLO_MODULES_FILE}
       "set(module_folder_${name} \"${folder}\")\nset(module_uri_${name} \"${uri}\")\n"
       "set(module_uses_${name} \"${arg_USES}\")\n")
  set_property(GLOBAL APPEND PROPERTY QUILLO_MODULE_TARGETS ${target})
endfunction()

function(_quillo_module_uris out)
  set(uris)
  foreach(module IN LISTS ARGN)
    if(module MATCHES "^(platform|shared|core)$")
      list(APPEND uris app.${module})
    else()
      list(APPEND uris app.features.${module})
    endif()
  endforeach()
  set(${out} ${uris} PARENT_SCOPE)
endfunction()

function(_quillo_module_target name folder out)
  if(folder MATCHES "^features/")
    set(${out} feature_${name} PARENT_SCOPE)
  else()
    set(${out} app_${name} PARENT_SCOPE)
  endif()
endfunction()

# Checks the modules' walls before any module compiles: the include graph and the QML imports
# against what each module declares. Re-runs when a source of the app changes.
function(quillo_module_walls)
  file(GLOB_RECURSE app_sources CONFIGURE_DEPENDS
       ${QUILLO_APP_DIR}/*.h ${QUILLO_APP_DIR}/*.cpp ${QUILLO_APP_DIR}/*.qml)
  set(stamp ${CMAKE_BINARY_DIR}/app_module_walls.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DAPP_DIR=${QUILLO_APP_DIR} -DMODULES_FILE=${QUILLO_MODULES_FILE}
            -P ${CMAKE_SOURCE_DIR}/cmake/CheckIncludeGraph.cmake
    COMMAND ${CMAKE_COMMAND} -DAPP_DIR=${QUILLO_APP_DIR} -DMODULES_FILE=${QUILLO_MODULES_FILE}
            -P ${CMAKE_SOURCE_DIR}/cmake/CheckQmlReach.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${app_sources} ${QUILLO_MODULES_FILE}
            ${CMAKE_SOURCE_DIR}/cmake/CheckIncludeGraph.cmake ${CMAKE_SOURCE_DIR}/cmake/CheckQmlReach.cmake
            ${CMAKE_SOURCE_DIR}/cmake/SourceLines.cmake
    COMMENT "Checking that each module uses only what it declares"
    VERBATIM)
  add_custom_target(app_module_walls DEPENDS ${stamp})
endfunction()
