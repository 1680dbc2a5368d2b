# One interface target carries the language level, warnings and sanitizers for
# every LYRNEX target.
add_library(lyrnex_flags INTERFACE)
target_compile_features(lyrnex_flags INTERFACE cxx_std_20)
target_compile_options(lyrnex_flags INTERFACE -Wall -Wextra -Wpedantic)
target_compile_definitions(lyrnex_flags INTERFACE QT_NO_KEYWORDS QT_NO_CAST_FROM_ASCII)
if(LYRNEX_SANITIZE)
  target_compile_options(lyrnex_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                -fno-sanitize-recover=undefined)
  target_link_options(lyrnex_flags INTERFACE -fsanitize=address,undefined)
endif()

# The hardening Debian builds its packages with: checked buffer functions,
# the stack protector, a read-only relocation table bound at start. The
# package's build turns it on (scripts/package.sh); it needs the optimiser.
option(LYRNEX_HARDENING "Build with the hardening flags of a Debian package" OFF)
if(LYRNEX_HARDENING AND NOT LYRNEX_SANITIZE)
  target_compile_options(lyrnex_flags INTERFACE -fstack-protector-strong -Wformat
                                                -Werror=format-security)
  target_compile_definitions(lyrnex_flags INTERFACE $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  target_link_options(lyrnex_flags INTERFACE -Wl,-z,relro -Wl,-z,now)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  include(CheckPIESupported)
  check_pie_supported()
endif()
