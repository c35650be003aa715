# Bluetooth sockets and inquiry: Windows Sockets and the Windows Bluetooth API on Windows (the
# files under windows/), Qt Bluetooth (BlueZ) elsewhere.
find_package(Qt6 REQUIRED COMPONENTS Bluetooth)
target_link_libraries(app_platform PUBLIC Qt6::Bluetooth)
if(WIN32)
  file(GLOB BLUETOOTH_WINDOWS_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/windows/*.cpp
       ${CMAKE_CURRENT_LIST_DIR}/windows/*.h)
  target_sources(app_platform PRIVATE ${BLUETOOTH_WINDOWS_SOURCES})
  target_link_libraries(app_platform PRIVATE ws2_32 bthprops)
endif()
