# The two commands of the README: `make run` and `make test`.
# Both install what is missing, then build into build/ (build-PRESET/ for another preset).
PRESET ?= dev
PREFIX ?= /usr/local
BUILD_DIR := $(if $(filter dev,$(PRESET)),build,build-$(PRESET))
JOBS ?= $(shell nproc)

.PHONY: run test build deps bench fuzz format clean install package monkey

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	@bash scripts/run.sh $(BUILD_DIR)/bin/quorvane

test: build
	@ctest --preset $(PRESET) -j $(JOBS)

install: build
	@cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# The Debian package quorvane_<version>_<arch>.deb in build-release/.
package: deps
	@bash scripts/package.sh

bench: build
	@bash scripts/bench.sh $(BUILD_DIR)

# Random user sessions for MONKEY_SECONDS (60 by default); SEED=N replays one sequence.
monkey: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS) --target monkey
	@MONKEY_SECONDS=$(MONKEY_SECONDS) SEED=$(SEED) $(BUILD_DIR)/bin/monkey

fuzz: deps
	@bash scripts/fuzz.sh

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build build-ci build-asan build-fuzz build-release
