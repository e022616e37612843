# QK: the two entry points. Both install what is missing first.
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: all deps configure build run test bench fuzz clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@if [ ! -f $(BUILD)/build.ninja ]; then \
	  cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null; fi

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/stage/qk

# Tests get a home of their own, so nothing they save reaches the user's settings.
test: build
	@rm -rf $(BUILD)/test-home && mkdir -p $(BUILD)/test-home
	cd $(BUILD) && HOME=$(CURDIR)/$(BUILD)/test-home XDG_CONFIG_HOME=$(CURDIR)/$(BUILD)/test-home/.config \
	  XDG_DATA_HOME=$(CURDIR)/$(BUILD)/test-home/.local/share \
	  xvfb-run -a -s "-screen 0 1600x1000x24" \
	  ctest --output-on-failure -j $(JOBS) --timeout 300

bench: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQK_BENCH=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)
	@echo "benchmarks are in $(BUILD)/bench/"

# The fuzz campaign (clang, ASan+UBSan), apart from the tests: every target for
# FUZZ_SECONDS on a copy of its corpus; all it makes stays in $(BUILD)/fuzz.
FUZZ_SECONDS ?= 300
fuzz: deps
	@FUZZ_SECONDS=$(FUZZ_SECONDS) BUILD=$(BUILD) bash scripts/fuzz.sh

clean:
	rm -rf $(BUILD)
