# Every outside library the project uses is found here, once.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(JPEG REQUIRED)
find_package(PNG REQUIRED)
find_package(TIFF REQUIRED)
find_package(GIF REQUIRED)
pkg_check_modules(EXIF REQUIRED IMPORTED_TARGET libexif)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libavutil)
# Today's phone and camera formats (the formats module), and colour profiles.
pkg_check_modules(MODERN_FORMATS REQUIRED IMPORTED_TARGET libheif libavif libjxl libraw_r)
pkg_check_modules(WEBP REQUIRED IMPORTED_TARGET libwebp libwebpdemux)
pkg_check_modules(LCMS2 REQUIRED IMPORTED_TARGET lcms2)

if(NOT ORVANE_BUILD_FUZZ)
  find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Network Multimedia MultimediaWidgets PrintSupport Test)
  set(ORVANE_WITH_QT ON)
else()
  # The fuzz build compiles only the headless libraries.
  set(ORVANE_WITH_QT OFF)
endif()

if(ORVANE_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(ORVANE_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
