<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>zelvo</name>
    <message id="common.ok">
        <source>common.ok</source>
        <translation>ОК</translation>
    </message>
    <message id="common.cancel">
        <source>common.cancel</source>
        <translation>Отмена</translation>
    </message>
    <message id="common.retry">
        <source>common.retry</source>
        <translation>Повторить</translation>
    </message>
    <message id="common.loading">
        <source>common.loading</source>
        <translation>Загрузка…</translation>
    </message>
    <message id="common.error">
        <source>common.error</source>
        <translation>Произошла ошибка</translation>
    </message>
    <message id="common.close">
        <source>common.close</source>
        <translation>Закрыть</translation>
    </message>
</context>
</TS>
