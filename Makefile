# The commands a user runs. Each one first installs what the build needs.
# `make run ARGS=report.docx` opens a document at start.
JOBS ?= $(shell nproc)
GENERATE = cmake -S . -G Ninja -Wno-dev

.PHONY: run test bench deps fuzz

deps:
	@scripts/install-deps

run: deps
	@$(GENERATE) -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build build/release -j $(JOBS)
	@build/release/voru/vorlan-voru $(ARGS)

test: deps
	@$(GENERATE) -B build/debug -DCMAKE_BUILD_TYPE=Debug -DVORU_SANITIZE=ON >/dev/null
	@cmake --build build/debug -j $(JOBS)
	@cd build/debug && ctest --output-on-failure -j $(JOBS)

bench:
	@scripts/install-deps bench
	@$(GENERATE) -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build build/release -j $(JOBS)
	@cmake --build build/release --target run_benchmarks

# Builds the fuzz targets with clang (apart from the other builds) and runs each one
# for FUZZ_SECONDS on a working corpus seeded from fuzz/corpus/NAME (and its
# dictionary fuzz/NAME_fuzzer.dict when there is one); inputs that fail are written
# to build/fuzz.
FUZZ_SECONDS ?= 600

fuzz:
	@scripts/install-deps fuzz
	@cmake -S fuzz -B build/fuzz -G Ninja -Wno-dev -DCMAKE_CXX_COMPILER=clang++-16 -DCMAKE_C_COMPILER=clang-16 >/dev/null
	@cmake --build build/fuzz -j $(JOBS)
	@cd build/fuzz && for target in *_fuzzer; do \
		name=$${target%_fuzzer}; mkdir -p corpus/$$name ../../fuzz/corpus/$$name; \
		dict=; [ -f ../../fuzz/$$target.dict ] && dict=-dict=../../fuzz/$$target.dict; \
		echo "== $$target"; \
		./$$target -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 $$dict corpus/$$name ../../fuzz/corpus/$$name || exit 1; \
	done
