# The two commands of the project: `make run` and `make test`.
# `make bench` prints the speed figures against their budgets.

JOBS       ?= $(shell nproc)
RELEASE    := build/release
TESTBUILD  := build/test

.PHONY: run test bench deps release testbuild

deps:
	@scripts/deps.sh

release: deps
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(RELEASE) -j $(JOBS)

testbuild: deps
	cmake -S . -B $(TESTBUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLC_WERROR=ON >/dev/null
	cmake --build $(TESTBUILD) -j $(JOBS)

run: release
	scripts/run.sh $(RELEASE)/bin

test: testbuild
	cd $(TESTBUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --no-tests=error

bench: release
	scripts/bench.sh $(RELEASE)/bin
