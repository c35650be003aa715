# The fonts the theme draws with, built into libapp as resources under ":/fonts". They come from
# the system's font packages (fonts-inter, fonts-noto-core, fonts-material-design-icons-iconfont)
# and are copied into the build folder at configure time; the repository holds no font files.
set(QUILLO_FONT_SEARCH_DIRS "/usr/share/fonts" CACHE PATH
    "Folders searched (recursively) for the fonts built into the client")
set(QUILLO_BUNDLED_FONTS
    Inter-Regular.otf Inter-Medium.otf Inter-SemiBold.otf Inter-Bold.otf Inter-ExtraBold.otf
    NotoSansDevanagari-Regular.ttf NotoSansDevanagari-Bold.ttf
    MaterialIcons-Regular.ttf)

set(quillo_font_dir ${CMAKE_BINARY_DIR}/bundled-fonts)
file(MAKE_DIRECTORY ${quillo_font_dir})
set(quillo_font_files)
foreach(font_name IN LISTS QUILLO_BUNDLED_FONTS)
  set(found_font)
  foreach(search_dir IN LISTS QUILLO_FONT_SEARCH_DIRS)
    file(GLOB_RECURSE candidates ${search_dir}/${font_name})
    if(candidates)
      list(GET candidates 0 found_font)
      break()
    endif()
  endforeach()
  if(NOT found_font)
    message(FATAL_ERROR "Font ${font_name} not found below ${QUILLO_FONT_SEARCH_DIRS}: install "
                        "fonts-inter, fonts-noto-core and fonts-material-design-icons-iconfont")
  endif()
  configure_file(${found_font} ${quillo_font_dir}/${font_name} COPYONLY)
  list(APPEND quillo_font_files ${quillo_font_dir}/${font_name})
endforeach()

# Uncompressed, so that the fonts are read in place (app_fonts.cpp).
qt_add_resources(app_core "app_fonts" PREFIX "/fonts" BASE ${quillo_font_dir} BIG_RESOURCES
                 OPTIONS --no-compress FILES ${quillo_font_files})
