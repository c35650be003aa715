# The product's identity: the host carries it, the module reads it back from the application object.
set(QUILLO_COMPANY_NAME "com.velmora")
set(QUILLO_PRODUCT_NAME "quillo")
set(QUILLO_PRODUCT_VERSION "1.0.10+4")
set(QUILLO_WINDOW_TITLE "quillo")

# Build settings of the client: which REST service it talks to and the support links.
set(QUILLO_ENVIRONMENT "development" CACHE STRING "Environment name; \"production\" selects production")
set(QUILLO_DEV_BASE_URL "https://api.quillo-dev.example/api/v1/" CACHE STRING
    "Base address of the development REST service (path /api/v1/)")
set(QUILLO_SUPPORT_EMAIL "support@quillo.example" CACHE STRING "Support mailbox")
set(QUILLO_SUPPORT_PHONE "919000000000" CACHE STRING "Support phone number for click-to-chat")
set(QUILLO_CHAT_BASE_URL "https://wa.me/" CACHE STRING "Click-to-chat service address")
set(QUILLO_SUPPORT_PHONE_DISPLAY "+91 90000 00000" CACHE STRING "Support phone number as displayed")
set(QUILLO_SUPPORT_WEBSITE_URL "https://www.quillo.example/support" CACHE STRING
    "Support web site (full https address)")
set(QUILLO_SUPPORT_WEBSITE_LABEL "www.quillo.example" CACHE STRING
    "Support web site as displayed, without scheme")
set(QUILLO_TUTORIAL_VIDEO_URL "https://www.quillo.example/tutorials" CACHE STRING
    "Address the tutorial videos open")
set(QUILLO_MAP_TILE_URL "https://tile.openstreetmap.org/{z}/{x}/{y}.png" CACHE STRING
    "Map tile address template ({z}, {x}, {y}); QUILLO_MAP_TILE_URL in the environment replaces it")
set(QUILLO_GEOCODE_URL "https://nominatim.openstreetmap.org/reverse" CACHE STRING
    "Reverse-geocoding endpoint (Nominatim reverse format); QUILLO_GEOCODE_URL in the environment replaces it")

# Production builds pin the service's TLS certificates; the pin file ships as
# data/assets/certs/pins.json. Without one the program could not reach the service, so none is made.
set(QUILLO_PIN_FILE "" CACHE FILEPATH
    "Certificate pin file of the production service ({\"hosts\": [...], \"pins\": {host: [...]}})")
string(TOLOWER "${QUILLO_ENVIRONMENT}" quillo_environment_lower)
if(quillo_environment_lower STREQUAL "production")
  if(NOT QUILLO_PIN_FILE OR NOT EXISTS "${QUILLO_PIN_FILE}")
    message(FATAL_ERROR
      "A production build needs the service's certificate pins: set QUILLO_PIN_FILE to the pin file "
      "(-DQUILLO_PIN_FILE=/path/to/pins.json). Current value: \"${QUILLO_PIN_FILE}\".")
  endif()
  configure_file("${QUILLO_PIN_FILE}" "${CMAKE_BINARY_DIR}/bin/data/assets/certs/pins.json" COPYONLY)
endif()
