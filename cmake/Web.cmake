# The browser build (emscripten): the libraries the desktop finds on the system are built from Debian's
# source packages by scripts/web into VOLANTIS_WEB_PREFIX; here they become targets of the same names as the
# desktop's, so the layers link them unchanged. What the browser has no use for (curl, D-Bus, FFmpeg,
# elfutils, epoxy: the GL calls link directly) is an empty target, and the sources over it are left out.
include_guard(GLOBAL)
enable_language(C) # SQLite

set(VOLANTIS_WEB_PREFIX "" CACHE PATH "Where scripts/web installed the libraries built for the web")
if(NOT IS_DIRECTORY "${VOLANTIS_WEB_PREFIX}/lib")
  message(FATAL_ERROR "VOLANTIS_WEB_PREFIX (${VOLANTIS_WEB_PREFIX}) holds no libraries: build with scripts/web")
endif()
set(web "${VOLANTIS_WEB_PREFIX}")

# Sources that only the desktop build compiles (the browser's own are the Web*.cpp files beside them).
set(VOLANTIS_DESKTOP_ONLY_SOURCES
  platform/net/CurlHttpClient.cpp
  platform/services/Notifications.cpp
  platform/video/VideoRecorder.cpp
  platform/core/CrashReport.cpp
  platform/time/LocalZone.cpp)

# Debian's emcc runs its JS tools on Node.js with the system's node modules (acorn): a plain ninja in the
# build folder works too.
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

# Without threads: the sound is made on the main thread, SQLite needs no mutexes.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

function(web_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
endfunction()

web_library(PkgConfig::BULLET)
target_include_directories(PkgConfig::BULLET SYSTEM INTERFACE "${web}/include/bullet")
target_link_libraries(PkgConfig::BULLET INTERFACE
  "${web}/lib/libBulletDynamics.a" "${web}/lib/libBulletCollision.a" "${web}/lib/libLinearMath.a")

web_library(SDL2::SDL2)
target_include_directories(SDL2::SDL2 SYSTEM INTERFACE "${web}/include/SDL2")
target_link_libraries(SDL2::SDL2 INTERFACE "${web}/lib/libSDL2.a")

# Header-only libraries, as Debian installs them; stb's PNG writer is compiled here from its header.
web_library(nlohmann_json::nlohmann_json)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${web}/include")
file(WRITE "${CMAKE_BINARY_DIR}/web_stb.c"
  "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb/stb_image_write.h>\n")
add_library(web_stb STATIC "${CMAKE_BINARY_DIR}/web_stb.c")
target_include_directories(web_stb SYSTEM PUBLIC "${web}/include")
add_library(PkgConfig::STB ALIAS web_stb)

# date: its calendar header only; the browser's zone comes from the page (platform/time/WebLocalZone.cpp).
web_library(date::date-tz)
target_include_directories(date::date-tz SYSTEM INTERFACE "${web}/date/include")

foreach(lib Threads::Threads PkgConfig::EPOXY CURL::libcurl PkgConfig::GIO PkgConfig::HTTPLIB)
  web_library(${lib})
endforeach()

# SQLite from its one-file source, without threads or loadable extensions.
add_library(web_sqlite STATIC "${web}/sqlite/sqlite3.c")
target_include_directories(web_sqlite SYSTEM INTERFACE "${web}/sqlite")
target_compile_definitions(web_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION SQLITE_DQS=0)
add_library(SQLite::SQLite3 ALIAS web_sqlite)

# Dear ImGui with its SDL2 backend and its OpenGL backend in the ES 3 form (WebGL2).
set(imgui "${web}/imgui")
add_library(web_imgui STATIC "${imgui}/imgui.cpp" "${imgui}/imgui_draw.cpp" "${imgui}/imgui_tables.cpp"
  "${imgui}/imgui_widgets.cpp" "${imgui}/backends/imgui_impl_sdl.cpp" "${imgui}/backends/imgui_impl_opengl3.cpp")
target_include_directories(web_imgui SYSTEM PUBLIC "${imgui}")
target_compile_definitions(web_imgui PUBLIC IMGUI_IMPL_OPENGL_ES3)
target_link_libraries(web_imgui PRIVATE SDL2::SDL2)
add_library(PkgConfig::IMGUI ALIAS web_imgui)

# The programs: `volantis` for the page (build/<dir>/volantis.js, .wasm and .data beside index.html), and
# `volantis-node`, the same game headless under Node.js on the real file system, for the tests.
set(VOLANTIS_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
function(web_programs)
  set(common -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB -sTOTAL_STACK=4MB -fexceptions
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
  target_link_options(volantis PRIVATE ${common}
    -sENVIRONMENT=web -sEXIT_RUNTIME=0 -lidbfs.js
    --js-library "${CMAKE_SOURCE_DIR}/web/library-audio.js" -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=volantis_sdl_audio_runtime
    "-sEXPORTED_RUNTIME_METHODS=['callMain','FS','IDBFS','ENV']" "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data" "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/data/README.md"
    # The UI's font, at the place the desktop finds it (fonts-dejavu-core)
    "SHELL:--preload-file ${VOLANTIS_WEB_FONT}@${VOLANTIS_WEB_FONT}")
  target_compile_definitions(volantis PRIVATE VOLANTIS_FRAME_CALLBACKS)
  # The page and its script sit beside the program.
  foreach(page index.html)
    configure_file("${CMAKE_SOURCE_DIR}/web/${page}" "${CMAKE_BINARY_DIR}/${page}" COPYONLY)
  endforeach()

  add_executable(volantis-node "${CMAKE_SOURCE_DIR}/src/app/main.cpp")
  target_compile_options(volantis-node PRIVATE ${VOLANTIS_WARNINGS})
  target_link_libraries(volantis-node PRIVATE volantis_app)
  target_link_options(volantis-node PRIVATE ${common} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
    # Compiled at once: this emcc would fetch() the .wasm as a URL in Node.js 18 and later.
    -sWASM_ASYNC_COMPILATION=0
    --pre-js "${CMAKE_SOURCE_DIR}/web/node-environment.js")
  set_property(TARGET volantis-node APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/node-environment.js")
endfunction()
