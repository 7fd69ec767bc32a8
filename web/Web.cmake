# The browser build: the engine, the game and the app compiled for WebAssembly against the libraries
# scripts/web-libs.sh builds into SLOTFIT_WEB_PREFIX, linked into one page under <build>/page.
set(SLOTFIT_WEB_PREFIX "" CACHE PATH "Libraries built for WebAssembly (scripts/web-libs.sh)")
if(NOT IS_DIRECTORY "${SLOTFIT_WEB_PREFIX}/lib")
  message(FATAL_ERROR "SLOTFIT_WEB_PREFIX must name the libraries' prefix (scripts/web-setup.sh sets it)")
endif()
set(P ${SLOTFIT_WEB_PREFIX})
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
# Hooks catch what a component throws, as on the desktop.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
# fmt's compiled part is a library of its own (libfmt.a), as on the desktop.
add_compile_definitions(SPDLOG_FMT_EXTERNAL)
# web/compat: <coroutine> over the toolchain's std::experimental one.
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/web/compat ${P}/include)

file(GLOB_RECURSE PLATFORM_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/*.cpp)
# X.web.cpp is the browser's form of X.cpp (downloads, video, file hand-over): it replaces it here.
foreach(web_form IN LISTS PLATFORM_SOURCES)
  if(web_form MATCHES "^(.*)\\.web\\.cpp$")
    list(REMOVE_ITEM PLATFORM_SOURCES "${CMAKE_MATCH_1}.cpp")
  endif()
endforeach()
file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/core/*.cpp ${CMAKE_SOURCE_DIR}/game/*.cpp ${CMAKE_SOURCE_DIR}/ui/*.cpp
  ${CMAKE_SOURCE_DIR}/meta/*.cpp ${CMAKE_SOURCE_DIR}/services/*.cpp)
file(GLOB_RECURSE SOLVER_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/solver/*.cpp)
list(FILTER SOLVER_SOURCES EXCLUDE REGEX "/tools/solver/main\\.cpp$")
file(GLOB_RECURSE APP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp)

# Sources are compiled eight to a unit, as in the desktop build: each unit instantiates the heavy
# templates once, which more than halves the build's CPU time.
set(CMAKE_UNITY_BUILD ON)
set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)

# One executable of every source: components register from static initialisers, so nothing may be
# left out by an archive.
add_executable(slotfit ${PLATFORM_SOURCES} ${GAME_SOURCES} ${SOLVER_SOURCES} ${APP_SOURCES})
# The translations, compiled by msgfmt on the building machine and built in as on the desktop.
include(${CMAKE_SOURCE_DIR}/po/Catalogs.cmake)
slotfit_add_catalogs(slotfit)
target_include_directories(slotfit PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(slotfit PRIVATE SLOTFIT_ASSETS_DIR="/assets" SLOTFIT_VERSION="${PROJECT_VERSION}")
target_precompile_headers(slotfit PRIVATE <nlohmann/json.hpp> <glm/glm.hpp> <fmt/format.h> <SDL2/SDL.h>
  <functional> <memory> <string> <vector>)
target_link_libraries(slotfit PRIVATE
  ${P}/lib/libSDL2_ttf.a ${P}/lib/libSDL2_image.a ${P}/lib/libSDL2_mixer.a ${P}/lib/libSDL2.a
  ${P}/lib/libfreetype.a ${P}/lib/libpng16.a ${P}/lib/libz.a ${P}/lib/libbox2d.a ${P}/lib/libsqlite3.a
  ${P}/lib/liblz4.a ${P}/lib/libfmt.a)

set(SLOTFIT_WEB_PAGE ${CMAKE_BINARY_DIR}/page CACHE PATH "Where the page is written")
set(PAGE ${SLOTFIT_WEB_PAGE})
set(FONTS /usr/share/fonts/truetype)
set_target_properties(slotfit PROPERTIES OUTPUT_NAME index SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${PAGE})
target_link_options(slotfit PRIVATE
  -fexceptions -sMINIFY_HTML=0 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=33554432
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_FUNCTIONS=_main,_malloc,_free,_slotfit_state,_slotfit_moves,_htons,_ntohs"
  "-sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,ccall"
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
  # The assets, and the fonts at the paths the desktop build reads them from.
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${FONTS}/quicksand@${FONTS}/quicksand"
  "SHELL:--preload-file ${FONTS}/dejavu/DejaVuSans.ttf@${FONTS}/dejavu/DejaVuSans.ttf"
  "SHELL:--preload-file ${FONTS}/dejavu/DejaVuSans-Bold.ttf@${FONTS}/dejavu/DejaVuSans-Bold.ttf")
set_property(TARGET slotfit APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html)

# The page's icons (drawn from the game's SVG) and its manifest, beside the program.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(PAGE_FILES)
foreach(size 192 512)
  add_custom_command(OUTPUT ${PAGE}/icon-${size}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PAGE}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${PAGE}/icon-${size}.png ${CMAKE_SOURCE_DIR}/packaging/slotfit.svg
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/slotfit.svg)
  list(APPEND PAGE_FILES ${PAGE}/icon-${size}.png)
endforeach()
add_custom_command(OUTPUT ${PAGE}/manifest.webmanifest
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${PAGE}/manifest.webmanifest
  DEPENDS ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest)
list(APPEND PAGE_FILES ${PAGE}/manifest.webmanifest)
add_custom_target(page_files ALL DEPENDS ${PAGE_FILES})
