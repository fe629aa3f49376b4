# Compiler settings shared by every target of the project. Each flag is given only to the
# compilers that understand it: GCC and Clang take the GNU spellings, MSVC (and clang-cl) its own.
if(MSVC)
  set(K39_COMPILER_FAMILY msvc)
elseif(CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang|AppleClang)$")
  set(K39_COMPILER_FAMILY gnu)
else()
  message(FATAL_ERROR "Unsupported compiler ${CMAKE_CXX_COMPILER_ID}: the build knows the flags of GCC, Clang and MSVC")
endif()

# Warnings for our own code: k39_warnings(target)
function(k39_warnings target)
  if(K39_COMPILER_FAMILY STREQUAL "gnu")
    target_compile_options(${target} PRIVATE -Wall -Wextra)
  else()
    target_compile_options(${target} PRIVATE /W4)
  endif()
endfunction()

# Code that is not ours (the SDK, JUCE) is compiled without any warnings.
if(K39_COMPILER_FAMILY STREQUAL "gnu")
  set(K39_NO_WARNINGS_FLAGS -w)
else()
  set(K39_NO_WARNINGS_FLAGS /w)
endif()

# The sound path must round exactly as written: no fused multiply-adds, no fast-math. (MSVC's
# /fp:precise forms no contractions unless /fp:contract is also given.)
if(K39_COMPILER_FAMILY STREQUAL "gnu")
  set(K39_STRICT_FP_FLAGS -ffp-contract=off -fno-fast-math)
else()
  set(K39_STRICT_FP_FLAGS /fp:precise)
endif()

if(K39_SANITIZE)
  if(NOT K39_COMPILER_FAMILY STREQUAL "gnu")
    message(FATAL_ERROR "K39_SANITIZE needs GCC or Clang")
  endif()
  add_compile_options(-fsanitize=${K39_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${K39_SANITIZE})
endif()

# The sound path's vector steps in plain C++ instead of SSE2 on x86 (the same bits; targets
# without SSE2 always use them).
option(K39_PORTABLE_KERNEL "Use the portable twin of the kernel's SSE2 code on x86 too" OFF)
