# What `cmake --install` puts where, and the Debian package made from it with CPack:
# the binary in bin/, the assets in share/tovelin/assets (found beside the binary as
# ../share/tovelin/assets, or through the install prefix), the menu entry and the icons.
include(GNUInstallDirs)

set(TOVELIN_INSTALLED_ASSET_DIR "${CMAKE_INSTALL_FULL_DATADIR}/tovelin/assets")
if(TARGET tovelin_engine)
  # Last place the game looks when neither the binary's neighbourhood nor the source tree
  # holds the assets (a binary copied elsewhere after installing).
  target_compile_definitions(tovelin_engine PRIVATE
    TOVELIN_INSTALLED_ASSET_DIR="${TOVELIN_INSTALLED_ASSET_DIR}")
endif()

if(TARGET tovelin)
  # main.cpp answers --version; without this it would print its fallback "0.0.0".
  target_compile_definitions(tovelin PRIVATE TOVELIN_VERSION="${PROJECT_VERSION}")
  install(TARGETS tovelin RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
endif()
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/tovelin/assets"
        PATTERN "README.md" EXCLUDE
        PATTERN "icons" EXCLUDE)
install(FILES "${CMAKE_CURRENT_LIST_DIR}/tovelin.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
foreach(size 48 128 256)
  install(FILES "${CMAKE_SOURCE_DIR}/assets/icons/tovelin_${size}.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
          RENAME tovelin.png)
endforeach()
install(FILES "${CMAKE_SOURCE_DIR}/assets/icons/tovelin.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")

# `cpack -G DEB` in a build tree (or `cmake --build DIR --target package`).
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "tovelin")
set(CPACK_PACKAGE_VENDOR "Tovelin")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Friendly pipe-connecting puzzle game")
set(CPACK_PACKAGE_DESCRIPTION
    "Lay pipes so that water runs from the source to every waiting fish, then watch the \
rabbits walk the water routes and bring their carrots home. A thousand stages in two \
modes: classic and rotation.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tovelin developers <games@tovelin.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://tovelin.invalid/")
# Library dependencies come from the binary; the fonts are looked up at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-core, fonts-noto-cjk, fontconfig")
include(CPack)
