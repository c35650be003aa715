# The text table (one JSON object per language, key -> text), built into libapp under
# ":/localization". The two files hold the same keys; tests/core/localization checks them.
qt_add_resources(app_core "text_table"
  PREFIX "/localization"
  BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES ${CMAKE_CURRENT_LIST_DIR}/texts_en.json ${CMAKE_CURRENT_LIST_DIR}/texts_hi.json)
