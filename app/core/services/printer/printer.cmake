# The printer code draws QR symbols with libqrencode and prints the application's logo on
# receipts (the program icon, built in as ":/assets/logo.png").
find_package(PkgConfig REQUIRED)
pkg_check_modules(QRENCODE REQUIRED IMPORTED_TARGET libqrencode)
target_link_libraries(app_core PRIVATE PkgConfig::QRENCODE)

set_source_files_properties(${CMAKE_SOURCE_DIR}/host/windows/app_icon.png
                            PROPERTIES QT_RESOURCE_ALIAS logo.png)
qt_add_resources(app_core "receipt_assets" PREFIX "/assets" BASE ${CMAKE_SOURCE_DIR}/host/windows
                 FILES ${CMAKE_SOURCE_DIR}/host/windows/app_icon.png)
