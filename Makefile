# make test  - install missing Debian packages (as root), build, run every test
# make demo  - build, copy the sample node afresh into the build tree, run it
# make fuzz  - build the fuzz targets with clang and run each for a bounded time
# make bench - time the programs on large inputs beside baselines
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build deps test demo fuzz bench install clean

all: build

deps:
	@scripts/install-deps.sh

build:
	cmake -S . -B $(BUILD) -DTALVO_WERROR=ON
	cmake --build $(BUILD) -j$(JOBS)

test: deps build
	scripts/run-tests.sh $(BUILD) -j$(JOBS) --timeout 300

demo: deps build
	scripts/demo.sh $(BUILD)

fuzz:
	@scripts/install-deps.sh fuzz
	scripts/fuzz.sh $(or $(FUZZ_SECONDS),30)

bench: build
	$(BUILD)/bin/talvo_bench $(BUILD)/bin $(BUILD)/bench-work

install: build
	cmake --install $(BUILD) --prefix $(or $(PREFIX),/usr/local)

clean:
	rm -rf $(BUILD)
