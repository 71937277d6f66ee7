# The two commands of the project: `make run` and `make test`.
# `make bench` prints the speed figures against their budgets.

JOBS       ?= $(shell nproc)
# Each build has a folder of its own, so alternating them never reconfigures:
# the two programs alone (make run), the Release build with the benchmarks
# (make bench), and the test build (make test).
RUNBUILD   := build/run
RELEASE    := build/release
TESTBUILD  := build/test

.PHONY: run test bench deps deps-run release testbuild format

deps:
	@scripts/deps.sh test

deps-run:
	@scripts/deps.sh run

# Only the two programs: no test framework needed, nothing else built.
run: deps-run
	cmake -S . -B $(RUNBUILD) -DCMAKE_BUILD_TYPE=Release -DLC_TESTS=OFF -DLC_WERROR=OFF >/dev/null
	cmake --build $(RUNBUILD) -j $(JOBS) --target livrocaixa livrocaixa-admin
	scripts/run.sh $(RUNBUILD)/bin

release: deps
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DLC_TESTS=ON -DLC_WERROR=OFF >/dev/null
	cmake --build $(RELEASE) -j $(JOBS)

testbuild: deps
	cmake -S . -B $(TESTBUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLC_WERROR=ON -DLC_TESTS=ON >/dev/null
	cmake --build $(TESTBUILD) -j $(JOBS)

test: testbuild
	cd $(TESTBUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --no-tests=error

bench: release
	scripts/bench.sh $(RELEASE)/bin

# Lays every C++ source out as .clang-format says.
format: deps
	scripts/format.sh
