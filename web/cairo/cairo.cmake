# The browser build's painting (./build.sh web): the page paints its atlas pages at run time with
# the desktop's own painters, Cairo and pixman built for WebAssembly, instead of loading pages the
# desktop build painted (./build.sh web --prepainted). Included by web/web.cmake when FF_WEB_CAIRO
# is on (the default).
#
# Cairo 1.16.0 and pixman 0.42.2 (Debian 12's) are fetched from Debian's archive and built by
# web/cairo/build-cairo.sh the first time; nothing of them is kept in the repository.
set(FF_WEB_CAIRO_DIR ${CMAKE_BINARY_DIR}/cairo)
set(prefix ${FF_WEB_CAIRO_DIR}/prefix)
add_custom_command(
  OUTPUT ${prefix}/lib/libcairo.a ${prefix}/lib/libpixman-1.a
  COMMAND ${CMAKE_SOURCE_DIR}/web/cairo/build-cairo.sh ${FF_WEB_CAIRO_DIR}
          $<TARGET_FILE:ff_freetype> ${CMAKE_SOURCE_DIR}/third_party/freetype-config
          ${CMAKE_SOURCE_DIR}/third_party/freetype/include
  DEPENDS ff_freetype ${CMAKE_SOURCE_DIR}/web/cairo/build-cairo.sh
          ${CMAKE_SOURCE_DIR}/web/cairo/wasm-calls.patch
  COMMENT "Building Cairo and pixman for the browser"
  VERBATIM)
add_custom_target(ff_web_cairo_build DEPENDS ${prefix}/lib/libcairo.a)
file(MAKE_DIRECTORY ${prefix}/include/cairo)

add_library(ff_cairo INTERFACE)
target_include_directories(ff_cairo SYSTEM INTERFACE ${prefix}/include/cairo)
target_link_libraries(ff_cairo INTERFACE ${prefix}/lib/libcairo.a ${prefix}/lib/libpixman-1.a
                      ff_freetype)
add_dependencies(ff_cairo ff_web_cairo_build)
add_library(PkgConfig::CAIRO ALIAS ff_cairo)

# The sprites are painted at the screen's own density unless a lower screen height is named here
# (the pages painted at build time are capped at FF_WEB_ART_HEIGHT).
set(FF_WEB_CAIRO_ART_HEIGHT "" CACHE STRING
    "Screen height the page paints its sprites for at most (empty: the screen's own)")
if(FF_WEB_CAIRO_ART_HEIGHT)
  set_source_files_properties(${CMAKE_SOURCE_DIR}/content/art/ArtStyle.cpp PROPERTIES
    COMPILE_DEFINITIONS FF_ART_HEIGHT_CAP=${FF_WEB_CAIRO_ART_HEIGHT})
endif()

# This Cairo has no PNG writer; the painters' contact sheets (never made in a page) still name it.
set_source_files_properties(${CMAKE_SOURCE_DIR}/content/art/GameArt.cpp PROPERTIES
  COMPILE_OPTIONS "-include;${CMAKE_SOURCE_DIR}/web/cairo/NoPng.h")

# What the page adds to its site: the two libraries' licences.
function(ff_web_cairo_site target site)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${prefix}/licences ${site}/licences
    VERBATIM)
endfunction()
