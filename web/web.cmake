# The browser build, included by the top-level CMakeLists.txt under Emscripten (./build.sh web).
#
# SDL2, SDL2_ttf (with FreeType) and SQLite are compiled from third_party/; OpenAL and the file
# systems are Emscripten's own; nlohmann-json, fmt and stb are header-only and taken from Debian's
# packages (their folders are linked into the build tree, so no other system header is seen).
# Nothing is downloaded. The page has one thread: no -pthread, so any static host serves it.
set(FLEETFORGE_TESTS OFF CACHE BOOL "" FORCE)
set(FLEETFORGE_BENCH OFF CACHE BOOL "" FORCE)

add_subdirectory(${CMAKE_SOURCE_DIR}/third_party ${CMAKE_BINARY_DIR}/third_party)
# The page paints its atlas pages itself with Cairo built for the browser (web/cairo/); off, it
# loads the pages the desktop build painted (./build.sh web --prepainted). Painted in the page,
# the first visit downloads 2 MB instead of 7 and the sprites are as sharp as the screen.
option(FF_WEB_CAIRO "Paint the atlas pages in the page with Cairo built for the browser" ON)
if(FF_WEB_CAIRO)
  include(${CMAKE_SOURCE_DIR}/web/cairo/cairo.cmake)
endif()

set(FF_WEB_INCLUDE ${CMAKE_BINARY_DIR}/debian-headers)
file(MAKE_DIRECTORY ${FF_WEB_INCLUDE})
foreach(dir nlohmann fmt stb cairo)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing (./build.sh web installs its package)")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${FF_WEB_INCLUDE}/${dir} SYMBOLIC)
endforeach()
# The art headers declare their painting functions with Cairo's types; only the declarations
# are seen here (nothing paints in the prepainted page), so <cairo.h> is Debian's header itself.
if(NOT FF_WEB_CAIRO)  # the page that paints has Cairo's headers of its own
file(CREATE_LINK /usr/include/cairo/cairo.h ${FF_WEB_INCLUDE}/cairo.h SYMBOLIC)
file(CREATE_LINK /usr/include/cairo/cairo-version.h ${FF_WEB_INCLUDE}/cairo-version.h SYMBOLIC)
file(CREATE_LINK /usr/include/cairo/cairo-features.h ${FF_WEB_INCLUDE}/cairo-features.h SYMBOLIC)
file(CREATE_LINK /usr/include/cairo/cairo-deprecated.h ${FF_WEB_INCLUDE}/cairo-deprecated.h
     SYMBOLIC)
else()
  # A build folder once configured for the prepainted page loses its links to Debian's Cairo
  # headers, which would stand before the page's own (Debian's ask for fontconfig).
  file(REMOVE ${FF_WEB_INCLUDE}/cairo.h ${FF_WEB_INCLUDE}/cairo-version.h
       ${FF_WEB_INCLUDE}/cairo-features.h ${FF_WEB_INCLUDE}/cairo-deprecated.h)
endif()

add_library(ff_cairo_headers INTERFACE)
target_include_directories(ff_cairo_headers SYSTEM INTERFACE ${FF_WEB_INCLUDE})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${FF_WEB_INCLUDE})
add_library(fmt::fmt INTERFACE IMPORTED)
target_include_directories(fmt::fmt SYSTEM INTERFACE ${FF_WEB_INCLUDE})
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)
# stb's implementation, which Debian's libstb provides to the desktop build.
add_library(ff_stb STATIC ${CMAKE_SOURCE_DIR}/web/art/stb_impl.c)
target_include_directories(ff_stb SYSTEM PUBLIC ${FF_WEB_INCLUDE}/stb)
target_compile_options(ff_stb PRIVATE -w)
add_library(PkgConfig::STB INTERFACE IMPORTED)
target_link_libraries(PkgConfig::STB INTERFACE ff_stb)
# No fontconfig in a page: the text engine takes the packaged font (engine/render/TextEngine).
add_library(PkgConfig::FONTCONFIG INTERFACE IMPORTED)
add_library(PkgConfig::OPENAL INTERFACE IMPORTED)
target_link_options(PkgConfig::OPENAL INTERFACE -lopenal)

# Exceptions are part of the game's error handling (a damaged file, a bad script line).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The tools that fork or paint with Cairo stay on the desktop.
set(FF_WEB_EXCLUDE devtools/Simulator.cpp)

# Atlas density on the web: the pages are painted by the desktop build for a screen this many
# pixels high and shown scaled on a taller one (the README's browser section says what this cap costs).
set(FF_WEB_ART_HEIGHT 1280 CACHE STRING "Screen height the browser's atlas pages are painted for")
set(FF_NATIVE_GAME "" CACHE FILEPATH "The desktop fleetforge that paints the browser's atlas pages")

function(ff_web_page)
  set(site ${CMAKE_BINARY_DIR}/site)
  set(art ${CMAKE_BINARY_DIR}/art)
  # The atlas pages and the manifest's icons, painted by the desktop game (./build.sh web builds
  # it first); the page that paints with Cairo takes only the icons.
  if(NOT FF_NATIVE_GAME)
    message(FATAL_ERROR "FF_NATIVE_GAME must name the desktop fleetforge (./build.sh web sets it)")
  endif()
  add_custom_command(OUTPUT ${art}/pages/art.json
                     COMMAND ${CMAKE_COMMAND} -E rm -rf ${art}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${art}
                     COMMAND ${FF_NATIVE_GAME} --paint-web-art ${art} --art-height ${FF_WEB_ART_HEIGHT}
                     DEPENDS ${FF_NATIVE_GAME}
                     COMMENT "Painting the atlas pages for the browser")
  add_custom_target(ff_web_art DEPENDS ${art}/pages/art.json)

  add_executable(fleetforge app/WebMain.cpp)
  target_link_libraries(fleetforge PRIVATE ff_scenes)
  add_dependencies(fleetforge ff_web_art)
  set_target_properties(fleetforge PROPERTIES SUFFIX ".js"
                        RUNTIME_OUTPUT_DIRECTORY ${site})
  set(font /usr/share/fonts/truetype/lato/Lato-Black.ttf)
  set(art_pages "SHELL:--preload-file ${art}/pages@/art")
  if(FF_WEB_CAIRO)
    set(art_pages)  # the page paints them
  endif()
  target_link_options(fleetforge PRIVATE
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sMAXIMUM_MEMORY=1073741824
    -sMEMORY_GROWTH_LINEAR_STEP=8388608
    -sTOTAL_STACK=1048576
    -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
    -sEXIT_RUNTIME=0 -sASSERTIONS=0
    -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS,IDBFS
    -sEXPORTED_FUNCTIONS=_main,_ff_script,_ff_storage_refused,_ff_back,_ff_hidden,_ff_set_safe_area,_ff_bench_spawn_enemies,_ff_heap_in_use,_ff_draw_scale
    -sINCOMING_MODULE_JS_API=arguments,preRun,postRun,print,printErr,canvas,locateFile,onAbort,noInitialRun,setStatus,monitorRunDependencies
    -lidbfs.js
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
    "SHELL:--preload-file ${font}@${font}"
    ${art_pages}
    -sMINIFY_HTML=0)
  set_property(TARGET fleetforge APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js)

  # The rest of the folder: the page, its manifest, the service worker, the icons and licences.
  add_custom_command(TARGET fleetforge POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${site}/index.html
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${site}/
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/page.js ${site}/
    COMMAND ${CMAKE_COMMAND} -E copy ${art}/icon-192.png ${art}/icon-512.png ${site}/
    COMMAND ${CMAKE_COMMAND} -E make_directory ${site}/licences
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/third_party/SDL/LICENSE.txt ${site}/licences/SDL.txt
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/third_party/SDL_ttf/LICENSE.txt ${site}/licences/SDL_ttf.txt
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/third_party/freetype/docs/FTL.TXT ${site}/licences/FreeType.txt
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/third_party/sqlite/LICENSE.md ${site}/licences/SQLite.md
    COMMAND ${CMAKE_COMMAND} -E copy /usr/share/doc/fonts-lato/copyright ${site}/licences/Lato.txt
    COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/sw.js
            -P ${CMAKE_SOURCE_DIR}/web/service-worker.cmake
    VERBATIM)
  if(FF_WEB_CAIRO)
    ff_web_cairo_site(fleetforge ${site})
  endif()
endfunction()
