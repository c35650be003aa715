# Shared by the checks' own tests: writing their small trees.

# Writes `text` into the file `path` of the tree at ${tree}, `\n` standing for a line break.
function(_write path text)
  string(REPLACE "\\n" "\n" text "${text}")
  file(WRITE ${tree}/${path} "${text}\n")
endfunction()
