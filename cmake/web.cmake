# The browser edition's build rules, used when CMake runs with emscripten's toolchain
# (scripts/web.sh build). The libraries (SDL2 and its companions, SQLite, libunibreak,
# nlohmann-json) come from Debian's source packages, built by scripts/web/deps.py; their
# folders arrive in CMAKE_FIND_ROOT_PATH. The game becomes a page: build-web/page/.

# Where the page's packed files appear in its virtual file system.
set(TOVELIN_WEB_ASSET_ROOT "/assets")
set(TOVELIN_WEB_FONT_DIR "/fonts")
# Debian's Python has fonttools, Selenium and PIL (the web profile of scripts/setup.sh);
# another python3 on PATH may not.
set(TOVELIN_WEB_PYTHON "/usr/bin/python3" CACHE FILEPATH "Python with fonttools")
# The browser test compares the page's screenshots with the desktop game's.
set(TOVELIN_DESKTOP_GAME "${CMAKE_SOURCE_DIR}/build/app/tovelin" CACHE FILEPATH
    "The desktop build's tovelin, for the browser test's reference screenshots")
enable_testing()

# SDL2_image 2.6.3's package file asks for libpng whenever PNG is on, even when the library
# reads and writes PNG itself (its stb_image and miniz backend, which is how it is built
# here): a stand-in target answers that question.
if(NOT TARGET PNG::PNG)
  add_library(PNG::PNG INTERFACE IMPORTED)
endif()

# pkg-config (libunibreak) looks in the libraries' own folders only, never the desktop's.
set(tovelin_pkgconfig_dirs)
foreach(root ${CMAKE_FIND_ROOT_PATH})
  list(APPEND tovelin_pkgconfig_dirs "${root}/lib/pkgconfig")
endforeach()
string(REPLACE ";" ":" tovelin_pkgconfig_dirs "${tovelin_pkgconfig_dirs}")
set(ENV{PKG_CONFIG_LIBDIR} "${tovelin_pkgconfig_dirs}")

# HarfBuzz 6.0.0's package file names a header folder that does not exist and a threads
# target; SDL2_ttf's package file asks for it. Defined here from the library itself, the
# target counts as found and that file is not read.
find_package(Freetype REQUIRED)
find_library(TOVELIN_HARFBUZZ_LIBRARY harfbuzz REQUIRED)
find_path(TOVELIN_HARFBUZZ_INCLUDE hb.h PATH_SUFFIXES harfbuzz REQUIRED)
add_library(harfbuzz::harfbuzz STATIC IMPORTED)
set_target_properties(harfbuzz::harfbuzz PROPERTIES
  IMPORTED_LOCATION "${TOVELIN_HARFBUZZ_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${TOVELIN_HARFBUZZ_INCLUDE}"
  INTERFACE_LINK_LIBRARIES Freetype::Freetype)

# The SDL companions are built static only; their package files name the static targets, so
# the names the game links by stand for them.
find_package(SDL2 REQUIRED CONFIG)
foreach(lib SDL2_image SDL2_ttf SDL2_mixer)
  find_package(${lib} REQUIRED CONFIG)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()

# -O2: at -O3 the page is larger for no speed the game needs, at -Os 4% smaller but slower.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

# <coroutine>, which emscripten's C++ library lacks (platform/web/include/coroutine).
add_compile_options(-isystem "${CMAKE_SOURCE_DIR}/platform/web/include")

# The readers of outside text catch the JSON library's exceptions: emscripten leaves catching
# off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The game's fonts cut down to the characters it shows (scripts/web/subset_fonts.py).
function(tovelin_web_fonts out_dir)
  set(strings "${CMAKE_SOURCE_DIR}/assets/00_Data/string_json.json")
  set(script "${CMAKE_SOURCE_DIR}/scripts/web/subset_fonts.py")
  set(source_dirs)
  set(scanned)
  foreach(dir app core data services screens lobby ingame editor platform)
    if(IS_DIRECTORY "${CMAKE_SOURCE_DIR}/${dir}")
      list(APPEND source_dirs "${CMAKE_SOURCE_DIR}/${dir}")
      file(GLOB_RECURSE more CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp"
           "${CMAKE_SOURCE_DIR}/${dir}/*.h")
      list(APPEND scanned ${more})
    endif()
  endforeach()
  set(stamp "${out_dir}/fonts.stamp")
  add_custom_command(
    OUTPUT "${stamp}"
    COMMAND "${TOVELIN_WEB_PYTHON}" "${script}" --strings "${strings}"
            --sources ${source_dirs} --out "${out_dir}"
    COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
    DEPENDS "${strings}" "${script}" ${scanned}
    COMMENT "Cutting the fonts down to the game's characters"
    VERBATIM)
  add_custom_target(tovelin_web_fonts DEPENDS "${stamp}")
endfunction()

# Makes `target` the page in ${CMAKE_BINARY_DIR}/page: index.html (platform/web/), the game
# as tovelin.js and tovelin.wasm, and tovelin.data with the assets and fonts it reads.
function(tovelin_web_page target)
  set(page "${CMAKE_BINARY_DIR}/page")
  set(fonts "${CMAKE_BINARY_DIR}/fonts")
  tovelin_web_fonts("${fonts}")
  add_dependencies(${target} tovelin_web_fonts)
  # The packed data is made when the game links: a changed asset links it again.
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
  # The scripts a page address may name (?script=NAME): the browser tests' own.
  set(scripts "${CMAKE_SOURCE_DIR}/tests/web/scripts")
  file(GLOB page_scripts CONFIGURE_DEPENDS "${scripts}/*.script")
  set(page_js "${CMAKE_SOURCE_DIR}/platform/web/page.js")
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${page}"
                        LINK_DEPENDS "${assets};${page_scripts};${page_js};${fonts}/fonts.stamp")
  target_link_options(${target} PRIVATE
    # SDL2 is our own build of Debian's; emscripten's SDL emulation stays out.
    -sUSE_SDL=0
    # SDL2's browser code calls two helpers of emscripten's JavaScript library; their names
    # start with '$', which CMake cannot pass through ninja and the shell unharmed.
    "@${CMAKE_SOURCE_DIR}/platform/web/sdl_link_flags.rsp"
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    -sMAX_WEBGL_VERSION=2
    # The data folder on IndexedDB, the page's hooks (platform/web/page.js).
    -lidbfs.js
    "SHELL:--pre-js ${page_js}"
    -sEXPORTED_RUNTIME_METHODS=UTF8ToString
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@${TOVELIN_WEB_ASSET_ROOT}"
    "SHELL:--exclude-file *.md"
    "SHELL:--preload-file ${fonts}@${TOVELIN_WEB_FONT_DIR}"
    "SHELL:--exclude-file *.stamp"
    "SHELL:--preload-file ${scripts}@/scripts")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND "${CMAKE_COMMAND}" -E copy_if_different
            "${CMAKE_SOURCE_DIR}/platform/web/index.html" "${page}/index.html"
    VERBATIM)

  # The browser edition's own test suite (bash scripts/web.sh test): the page in headless
  # Chromium, against the desktop game's screenshots of the same moments.
  add_test(NAME browser_classic_stage1
    COMMAND "${TOVELIN_WEB_PYTHON}" "${CMAKE_SOURCE_DIR}/tests/web/browser_test.py"
            --page "${page}" --desktop-game "${TOVELIN_DESKTOP_GAME}"
            --out "${CMAKE_BINARY_DIR}/browser-test")
  set_tests_properties(browser_classic_stage1 PROPERTIES LABELS browser TIMEOUT 900)
endfunction()
