# Compiler settings for the project's own targets (third-party code keeps its own).

# Warnings on and fatal for our code.
function(vivistra_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# Links a Windows program statically, so that it needs no MinGW runtime DLL beside it.
function(vivistra_static_windows_link target)
  if(WIN32)
    target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
  endif()
endfunction()
