# vestmoor_embed(TARGET SYMBOL FILE): compiles FILE into TARGET as a byte array
#   extern const unsigned char SYMBOL[]; extern const std::size_t SYMBOL_size;
# The array is regenerated whenever FILE changes.
set(VESTMOOR_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/embed_file.cmake)

function(vestmoor_embed target symbol file)
  get_filename_component(abs ${file} ABSOLUTE)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/embedded/${symbol}.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${abs} -DOUTPUT=${out} -DSYMBOL=${symbol} -P ${VESTMOOR_EMBED_SCRIPT}
    DEPENDS ${abs} ${VESTMOOR_EMBED_SCRIPT}
    COMMENT "Embedding ${symbol}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
