# Debian's hardening flags, as dpkg-buildflags gives them to a package: fortified
# functions where the build optimises, a strong stack protector, format checks,
# relocations made read-only and bound at start-up, position-independent programs.
option(VISTREL_HARDENING "Build with Debian's hardening flags" ON)
if(VISTREL_HARDENING)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security
    $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
