# What `cmake --install` puts where, and the Debian package made from it with CPack: the
# game in games/ (Debian's place for games), the assets in share/tovelin/assets (found
# beside the binary as ../share/tovelin/assets, or through the install prefix), the menu
# entry, the icons, the software-centre file, the manual page, the licence and changelog.
include(GNUInstallDirs)

set(TOVELIN_INSTALL_GAMESDIR "games" CACHE STRING "Where the game goes, below the prefix")
option(TOVELIN_STRIP "Strip the installed game (the Debian package does)" OFF)
set(TOVELIN_INSTALLED_ASSET_DIR "${CMAKE_INSTALL_FULL_DATADIR}/tovelin/assets")
set(TOVELIN_INSTALLED_BINARY "${CMAKE_INSTALL_PREFIX}/${TOVELIN_INSTALL_GAMESDIR}/tovelin")
set(TOVELIN_APPSTREAM_ID "invalid.tovelin.Tovelin")
set(TOVELIN_DOCDIR "${CMAKE_INSTALL_DATADIR}/doc/tovelin")

if(TARGET tovelin_engine)
  # Last place the game looks when neither the binary's neighbourhood nor the source tree
  # holds the assets (a binary copied elsewhere after installing).
  target_compile_definitions(tovelin_engine PRIVATE
    TOVELIN_INSTALLED_ASSET_DIR="${TOVELIN_INSTALLED_ASSET_DIR}")
endif()

if(TARGET tovelin)
  # main.cpp answers --version; without this it would print its fallback "0.0.0".
  target_compile_definitions(tovelin PRIVATE TOVELIN_VERSION="${PROJECT_VERSION}")
  install(TARGETS tovelin RUNTIME DESTINATION "${TOVELIN_INSTALL_GAMESDIR}")
  # `cmake --install --strip` and the package: no symbols, and none of the compiler's notes
  # (.comment, .note) that Debian's own strip leaves out too.
  set(strip "execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
    --remove-section=.note --strip-unneeded
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${TOVELIN_INSTALL_GAMESDIR}/tovelin\"
    COMMAND_ERROR_IS_FATAL ANY)")
  if(TOVELIN_STRIP)
    install(CODE "${strip}")
  else()
    install(CODE "if(CMAKE_INSTALL_DO_STRIP)\n${strip}\nendif()")
  endif()
endif()
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/tovelin/assets"
        PATTERN "README.md" EXCLUDE
        PATTERN "icons" EXCLUDE)

# The menu entry runs the installed binary by its full path (games/ is not on every PATH).
configure_file("${CMAKE_CURRENT_LIST_DIR}/tovelin.desktop.in"
               "${CMAKE_BINARY_DIR}/packaging/tovelin.desktop" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/packaging/tovelin.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
# The component as installed: the ad-free edition (TOVELIN_DISTRIBUTION) declares no
# advertising in its content rating.
file(READ "${CMAKE_CURRENT_LIST_DIR}/tovelin.metainfo.xml" tovelin_metainfo)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             "${CMAKE_CURRENT_LIST_DIR}/tovelin.metainfo.xml")
if(TOVELIN_DISTRIBUTION)
  string(REGEX REPLACE "<content_attribute id=\"money-advertising\">[^<]*</content_attribute>"
         "" tovelin_metainfo "${tovelin_metainfo}")
  # A rating with nothing in it is written as an empty element.
  string(REGEX REPLACE "<content_rating type=\"oars-1.1\">[ \n]*</content_rating>"
         "<content_rating type=\"oars-1.1\"/>" tovelin_metainfo "${tovelin_metainfo}")
endif()
file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/packaging/tovelin.metainfo.xml"
     CONTENT "${tovelin_metainfo}" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/packaging/tovelin.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo"
        RENAME "${TOVELIN_APPSTREAM_ID}.metainfo.xml")
foreach(size 48 128 256)
  install(FILES "${CMAKE_SOURCE_DIR}/assets/icons/tovelin_${size}.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
          RENAME tovelin.png)
endforeach()
install(FILES "${CMAKE_SOURCE_DIR}/assets/icons/tovelin.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")

# The manual page and the changelog, compressed as Debian wants them (no name or time stamp
# in the gzip header, so the package is the same at every build).
find_program(TOVELIN_GZIP gzip REQUIRED)
foreach(pair "tovelin.6;man6/tovelin.6.gz" "changelog;changelog.gz")
  list(GET pair 0 source)
  list(GET pair 1 packed)
  get_filename_component(packed_dir "${CMAKE_BINARY_DIR}/packaging/${packed}" DIRECTORY)
  file(MAKE_DIRECTORY "${packed_dir}")
  add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/packaging/${packed}"
    COMMAND "${TOVELIN_GZIP}" -9nc "${CMAKE_CURRENT_LIST_DIR}/${source}"
            > "${CMAKE_BINARY_DIR}/packaging/${packed}"
    DEPENDS "${CMAKE_CURRENT_LIST_DIR}/${source}"
    COMMENT "Compressing ${source}")
  list(APPEND tovelin_packed "${CMAKE_BINARY_DIR}/packaging/${packed}")
endforeach()
add_custom_target(tovelin_docs ALL DEPENDS ${tovelin_packed})
if(TARGET tovelin)
  add_dependencies(tovelin tovelin_docs)
endif()
install(FILES "${CMAKE_BINARY_DIR}/packaging/man6/tovelin.6.gz"
        DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${CMAKE_BINARY_DIR}/packaging/changelog.gz" "${CMAKE_CURRENT_LIST_DIR}/copyright"
        DESTINATION "${TOVELIN_DOCDIR}")

# The menu entry and the software-centre file are checked with the tests (the test profile
# of scripts/setup.sh installs both checkers); lintian runs on the package itself.
if(TOVELIN_TESTS)
  find_program(TOVELIN_DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
  find_program(TOVELIN_APPSTREAMCLI appstreamcli REQUIRED)
  add_test(NAME packaging_menu_entry
           COMMAND "${TOVELIN_DESKTOP_FILE_VALIDATE}" "${CMAKE_BINARY_DIR}/packaging/tovelin.desktop")
  add_test(NAME packaging_metainfo
           COMMAND "${TOVELIN_APPSTREAMCLI}" validate --no-net --no-color
                   "${CMAKE_BINARY_DIR}/packaging/tovelin.metainfo.xml")
endif()

# `cpack -G DEB` in a build tree (scripts/package.sh builds, packs and checks it).
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "tovelin")
set(CPACK_PACKAGE_VENDOR "Tovelin")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "friendly pipe-connecting puzzle game")
# Debian's lines are at most 80 characters; CPack puts a space before each.
set(CPACK_PACKAGE_DESCRIPTION
    "Lay pipes so that water runs from the source to every waiting fish, then
watch the rabbits walk the water routes and bring their carrots home. A
thousand stages in two modes, classic and rotation, a daily lucky wheel and a
stage editor. In English, Korean, Simplified Chinese, Japanese, German and
Russian.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tovelin developers <games@tovelin.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://tovelin.invalid/")
# Library dependencies come from the binary; the Latin font is looked up at run time. Korean,
# Japanese and Chinese text needs the CJK fonts (most of the size of a fonts install): without
# them the game starts in another of the player's languages and draws no broken glyphs.
# Reminders are shown with notify-send.
# (scripts/package.sh finds the libraries with dpkg-shlibdeps on the binary alone, which is
# faster than CPack's look at every installed file, and reads the rest from the cache.)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-core, fontconfig" CACHE STRING
    "What the package depends on besides its libraries")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, libnotify-bin")
# Stripped by the install step above (CPack's own strip would keep .comment and .note).
set(CPACK_STRIP_FILES OFF)
include(CPack)
