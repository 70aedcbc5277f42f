# The hardening Debian asks of its packages, for every optimised build: fortified library calls,
# a strong stack protector, format checks, and relocations made read-only and bound at start-up.
# The flags come from dpkg-buildflags, as a Debian package build would get them; their
# optimisation and debug options are left to the build type.
# Sanitizer and fuzz builds go without: their own instrumentation does that work.
option(VORTALIS_HARDENING "Build optimised code with Debian's hardening flags" ON)
if(NOT VORTALIS_HARDENING OR VORTALIS_SANITIZE OR VORTALIS_FUZZ OR CMAKE_BUILD_TYPE STREQUAL "Debug")
  return()
endif()

# Position-independent executables are what Debian's compiler makes anyway. Asking CMake for
# position-independent code would compile the static libraries as shared-library code, which
# may not inline across functions and costs the renderer a tenth of its speed.
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(DPKG_BUILDFLAGS)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(g|O.*|ffile-prefix-map=.*)$")
    set(hardening_${kind} ${flags})
  endforeach()
else()
  set(hardening_CPPFLAGS -D_FORTIFY_SOURCE=2)
  set(hardening_CXXFLAGS -fstack-protector-strong -Wformat -Werror=format-security)
  set(hardening_LDFLAGS -Wl,-z,relro -Wl,-z,now)
endif()
add_compile_options(${hardening_CPPFLAGS} ${hardening_CXXFLAGS})
add_link_options(${hardening_LDFLAGS})
