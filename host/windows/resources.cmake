# Writes the program's resource script from quillo.rc.in and the product identity.
# In a build: include() it after cmake/ProductInfo.cmake with QUILLO_RC_OUTPUT set.
# Standalone: cmake -DQUILLO_RC_OUTPUT=<file.rc> -P host/windows/resources.cmake
if(NOT DEFINED QUILLO_PRODUCT_VERSION)
  include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ProductInfo.cmake)
endif()
if(NOT QUILLO_RC_OUTPUT)
  message(FATAL_ERROR "QUILLO_RC_OUTPUT is not set")
endif()

# "1.0.10+4" -> 1,0,10,4 for the fixed part of the version block; no build number gives 0.
if(NOT QUILLO_PRODUCT_VERSION MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)(\\+([0-9]+))?$")
  message(FATAL_ERROR "Product version \"${QUILLO_PRODUCT_VERSION}\" is not major.minor.patch[+build]")
endif()
set(quillo_rc_build "${CMAKE_MATCH_5}")
if(quillo_rc_build STREQUAL "")
  set(quillo_rc_build 0)
endif()
set(QUILLO_RC_VERSION_NUMBERS "${CMAKE_MATCH_1},${CMAKE_MATCH_2},${CMAKE_MATCH_3},${quillo_rc_build}")
set(QUILLO_RC_ICON "${CMAKE_CURRENT_LIST_DIR}/app_icon.ico")
set(QUILLO_RC_MANIFEST "${CMAKE_CURRENT_LIST_DIR}/quillo.manifest")
configure_file(${CMAKE_CURRENT_LIST_DIR}/quillo.rc.in ${QUILLO_RC_OUTPUT} @ONLY)
