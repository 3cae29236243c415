# A release build is hardened as Debian builds its packages: the compiler and
# linker flags dpkg-buildflags gives with every hardening feature (stack
# protector, fortified functions, format checks, full RELRO with bind-now).
# Its -O and -g are left to the build type, and its path mapping is left out:
# tests find their fixtures beside their source through __FILE__.
option(OFFROAD_DEBIAN_BUILDFLAGS "Harden release builds with dpkg-buildflags" ON)
find_program(OFFROAD_DPKG_BUILDFLAGS dpkg-buildflags)
if(OFFROAD_DEBIAN_BUILDFLAGS AND OFFROAD_DPKG_BUILDFLAGS AND CMAKE_BUILD_TYPE STREQUAL "Release")
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${OFFROAD_DPKG_BUILDFLAGS} --get ${kind}
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(O.*|g.*|f.*prefix-map=.*)$")
    if(kind STREQUAL "LDFLAGS")
      add_link_options(${flags})
    else()
      add_compile_options(${flags})
    endif()
  endforeach()
endif()
