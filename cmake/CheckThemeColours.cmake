# Checks that views take every colour from the theme (`Theme.primary`, `Theme.warning`...,
# AppColors in C++), outside the theme's own folder. Reads the sources only.
# - QML: a hex colour literal ("#rgb", "#rrggbb", "#aarrggbb"), a colour's name in a string
#   ("red", 'white'), or a colour built from channels (Qt.rgba/rgb/hsla/hsva/hsl/hsv, of numbers
#   or of variables) fails it. "transparent" names no colour and stays allowed, and so does a
#   palette's key handed to its lookup (`DashboardPalette.color("indigo", ...)`); a theme colour
#   made lighter, darker, tinted or given an alpha (Qt.lighter, Qt.tint, Theme.withAlpha) stays
#   the theme's.
# - C++ painted items (the files of a QQuickPaintedItem): a QColor made from a string or from
#   channel numbers (`QColor("#ff0000")`, `QColor(255, 0, 0)`, `QColor::fromRgb(0xff0000)`), a
#   Qt::GlobalColor (`Qt::red`, `Qt::white`) or a QColorConstants fails it. Images meant for
#   paper (the printer's rasters) are not views and are not read.
#
#   cmake -DSOURCE_DIR=<source> -P CheckThemeColours.cmake
#
# It prints each file and line holding such a colour once, with the line's text.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckThemeColours: set SOURCE_DIR to the source folder")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/SourceLines.cmake)

set(theme_folder "app/core/theme/")

# CMake's regular expressions have no {n}: the hex digits are spelt out.
set(hex "[0-9a-fA-F]")
string(REPEAT "${hex}" 3 hex3)
string(REPEAT "${hex}" 6 hex6)
string(REPEAT "${hex}" 8 hex8)
string(REPEAT "${hex}" 9 hex9)
string(REPEAT "${hex}" 12 hex12)
set(quote "[\"'`]")
set(hex_literal "${quote}#(${hex3}|${hex6}|${hex8}|${hex9}|${hex12})${quote}")
set(channel_call "Qt\\.(rgba|rgb|hsla|hsva|hsl|hsv)[ \t]*\\(")
set(svg_names
    "aliceblue|antiquewhite|aqua|aquamarine|azure|beige|bisque|black|blanchedalmond|blue|blueviolet|brown|burlywood|cadetblue|chartreuse|chocolate|coral|cornflowerblue|cornsilk|crimson|cyan|darkblue|darkcyan|darkgoldenrod|darkgray|darkgreen|darkgrey|darkkhaki|darkmagenta|darkolivegreen|darkorange|darkorchid|darkred|darksalmon|darkseagreen|darkslateblue|darkslategray|darkslategrey|darkturquoise|darkviolet|deeppink|deepskyblue|dimgray|dimgrey|dodgerblue|firebrick|floralwhite|forestgreen|fuchsia|gainsboro|ghostwhite|gold|goldenrod|gray|grey|green|greenyellow|honeydew|hotpink|indianred|indigo|ivory|khaki|lavender|lavenderblush|lawngreen|lemonchiffon|lightblue|lightcoral|lightcyan|lightgoldenrodyellow|lightgray|lightgreen|lightgrey|lightpink|lightsalmon|lightseagreen|lightskyblue|lightslategray|lightslategrey|lightsteelblue|lightyellow|lime|limegreen|linen|magenta|maroon|mediumaquamarine|mediumblue|mediumorchid|mediumpurple|mediumseagreen|mediumslateblue|mediumspringgreen|mediumturquoise|mediumvioletred|midnightblue|mintcream|mistyrose|moccasin|navajowhite|navy|oldlace|olive|olivedrab|orange|orangered|orchid|palegoldenrod|palegreen|paleturquoise|palevioletred|papayawhip|peachpuff|peru|pink|plum|powderblue|purple|red|rosybrown|royalblue|saddlebrown|salmon|sandybrown|seagreen|seashell|sienna|silver|skyblue|slateblue|slategray|slategrey|snow|springgreen|steelblue|tan|teal|thistle|tomato|turquoise|violet|wheat|white|whitesmoke|yellow|yellowgreen")
# QML takes a colour's name in any case ("Red", "RED").
string(REGEX REPLACE "([a-z])" "[\\1@]" svg_names_any_case "${svg_names}")
foreach(letter IN ITEMS a b c d e f g h i j k l m n o p q r s t u v w x y z)
  string(TOUPPER ${letter} upper)
  string(REPLACE "[${letter}@]" "[${letter}${upper}]" svg_names_any_case "${svg_names_any_case}")
endforeach()
set(named_colour "${quote}(${svg_names_any_case})${quote}")
# A hex colour put together from pieces: "#ff" + "0000", "#" + "ff0000".
set(joined_hex "${quote}#${hex}+${quote}[ \t]*\\+|${quote}#${quote}[ \t]*\\+[ \t]*${quote}${hex}${hex}${hex}")
set(colour_literals "${hex_literal}|${joined_hex}" "${channel_call}" "${named_colour}")
# A palette's lookup by key (DashboardPalette.color("indigo", ...)), taken out of a line before it
# is read; Qt.color("#ff0000") is no palette's.
set(palette_lookup "Palette[ \t]*\\.[ \t]*color[ \t]*\\([^)]*\\)")

# In C++ outside the theme: a hex colour in a string ("#6366F1") or as the ARGB number a QRgb
# holds (0xFF6366F1: eight hex digits, which the app writes for nothing but colours).
set(cpp_hex_colour "${hex_literal}|(^|[^A-Za-z0-9_])0[xX]${hex8}([^A-Za-z0-9_]|[uU]|$)")

# In C++ painted items.
set(global_colours
    "white|black|red|darkRed|green|darkGreen|blue|darkBlue|cyan|darkCyan|magenta|darkMagenta|yellow|darkYellow|gray|darkGray|lightGray|color0|color1")
set(cpp_colour
    "QColor[ \t]*[({][ \t]*([0-9\"']|u\"|QString|QStringLiteral|QLatin1String|Qt::)|QColor::from(Rgb|Rgba|RgbF|Hsl|HslF|Hsv|HsvF|Cmyk|CmykF|String)[ \t]*\\([ \t]*[-+0-9.\"']|QColorConstants::|Qt::(${global_colours})([^A-Za-z0-9_]|$)")
set(painted_item "public[ \t]+QQuickPaintedItem")

set(count 0)
file(GLOB_RECURSE views RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/app/*.qml ${SOURCE_DIR}/host/*.qml ${SOURCE_DIR}/tests/*.qml)
list(FILTER views EXCLUDE REGEX "^${theme_folder}")
list(SORT views)
list(GET colour_literals 0 first_colour_literal)
foreach(view IN LISTS views)
  report_matching_lines(${SOURCE_DIR} ${view} "${first_colour_literal}" count
                        IGNORING "${palette_lookup}" ANY_OF ${colour_literals})
endforeach()

file(GLOB_RECURSE cpp_files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/app/*.h ${SOURCE_DIR}/app/*.cpp)
list(FILTER cpp_files EXCLUDE REGEX "^${theme_folder}")
list(SORT cpp_files)
foreach(file IN LISTS cpp_files)
  report_matching_lines(${SOURCE_DIR} ${file} "${cpp_hex_colour}" count WITHOUT_COMMENTS)
endforeach()

file(GLOB_RECURSE headers RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/app/*.h)
list(FILTER headers EXCLUDE REGEX "^${theme_folder}")
list(SORT headers)
foreach(header IN LISTS headers)
  file(STRINGS ${SOURCE_DIR}/${header} paints REGEX "${painted_item}")
  if(NOT paints)
    continue()
  endif()
  string(REGEX REPLACE "\\.h$" ".cpp" implementation "${header}")
  foreach(file IN ITEMS ${header} ${implementation})
    if(EXISTS ${SOURCE_DIR}/${file})
      report_matching_lines(${SOURCE_DIR} ${file} "${cpp_colour}" count)
    endif()
  endforeach()
endforeach()

if(count GREATER 0)
  message(FATAL_ERROR "Lines with a colour written by hand: ${count}. Take it from the theme "
                      "(Theme.<name> in QML, AppColors in C++: app/core/theme/).")
endif()
